SNNS pattern definition file V3.2
generated at Mon Jan  4 12:55:05 2027


No. of patterns : 2
No. of input units : 0
No. of output units : 2

# Patron de entrada 1, Imagen:"a.png"

# Patron de salida 1:
1 0
# Patron de entrada 2, Imagen:"b.png"

# Patron de salida 2:
0 1
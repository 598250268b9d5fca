SNNS pattern definition file V3.2
generated at Mon Jan  4 13:09:37 2027


No. of patterns : 3
No. of input units : 0
No. of output units : 3

# Patron de entrada 1, Imagen:"a.png"

# Patron de salida 1:
1 0 0
# Patron de entrada 2, Imagen:"b.png"

# Patron de salida 2:
0 1 0
# Patron de entrada 3, Imagen:"c.png"

# Patron de salida 3:
0 0 1
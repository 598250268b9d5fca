SNNS pattern definition file V3.2
generated at Mon Jan  4 13:06:33 2027


No. of patterns : 1
No. of input units : 0
No. of output units : 2

# Patron de entrada 1, Imagen:"a.png"

# Patron de salida 1:
1 0
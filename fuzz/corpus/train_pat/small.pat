SNNS pattern definition file V3.2
generated at x


No. of patterns : 2
No. of input units : 2
No. of output units : 1

# Patron de entrada 007, Imagen:"C:\a:b.png"
1 0
# Patron de salida 007:
1
# sin numero
0 1
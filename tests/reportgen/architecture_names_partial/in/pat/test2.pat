SNNS pattern definition file V3.2
generated at Mon Mar  4 10:00:00 2024


No. of patterns : 3
No. of input units : 2
No. of output units : 3

# Patron de entrada 1, Imagen:"c/c2.png"
0.5 0.25
# Patron de salida 1:
0 0 1
# Patron de entrada 2, Imagen:"a/a3.png"
0.5 0.25
# Patron de salida 2:
1 0 0
# Patron de entrada 3, Imagen:"b/b2.png"
0.5 0.25
# Patron de salida 3:
0 1 0
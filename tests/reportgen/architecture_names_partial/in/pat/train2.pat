SNNS pattern definition file V3.2
generated at Mon Mar  4 10:00:00 2024


No. of patterns : 4
No. of input units : 2
No. of output units : 3

# Patron de entrada 1, Imagen:"b/b1.png"
0.5 0.25
# Patron de salida 1:
0 1 0
# Patron de entrada 2, Imagen:"a/a1.png"
0.5 0.25
# Patron de salida 2:
1 0 0
# Patron de entrada 3, Imagen:"c/c1.png"
0.5 0.25
# Patron de salida 3:
0 0 1
# Patron de entrada 4, Imagen:"a/a2.png"
0.5 0.25
# Patron de salida 4:
1 0 0
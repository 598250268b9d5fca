SNNS pattern definition file V3.2
generated at Mon Mar  4 10:00:00 2024


No. of patterns : 4
No. of input units : 1
No. of output units : 3

# Patron de entrada 1, Imagen:"c/cat1.png"
0.5
# Patron de salida 1:
1 0 0
# Patron de entrada 2, Imagen:"c/cat2.png"
0.5
# Patron de salida 2:
1 0 0
# Patron de entrada 3, Imagen:"x/none.png"
0.5
# Patron de salida 3:
0 1 0
# Patron de entrada 4, Imagen:"d/dog1.png"
0.5
# Patron de salida 4:
0 0 1

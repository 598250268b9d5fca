SNNS pattern definition file V3.2
generated at Mon Mar  4 10:00:00 2024


No. of patterns : 3
No. of input units : 1
No. of output units : 3

# Patron de entrada 1, Imagen:"a/one.png"
0.5
# Patron de salida 1:
1 0 0
# Patron de entrada 2, Imagen:"b/two.png"
0.5
# Patron de salida 2:
0 1 0
# Patron de entrada 3, Imagen:"c/three.png"
0.5
# Patron de salida 3:
0 0 1

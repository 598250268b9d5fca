SNNS pattern definition file V3.2
generated at Mon Dec 21 18:50:39 2026


No. of patterns : 1
No. of input units : 0
No. of output units : 3

# Patron de entrada 1, Imagen:"digits/class2/img_0002.png"

# Patron de salida 1:
0 0 1
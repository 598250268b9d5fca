SNNS pattern definition file V3.2
generated at Mon Dec 21 18:50:39 2026


No. of patterns : 2
No. of input units : 0
No. of output units : 3

# Patron de entrada 1, Imagen:"digits/class1/img_0003.png"

# Patron de salida 1:
0 1 0
# Patron de entrada 2, Imagen:"digits/class0/img_0001.png"

# Patron de salida 2:
1 0 0
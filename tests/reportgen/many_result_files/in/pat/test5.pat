SNNS pattern definition file V3.2
generated at Fri Nov  7 16:20:05 2025


No. of patterns : 3
No. of input units : 2
No. of output units : 2

# Patron de entrada 1, Imagen:"D:\t\b0.png"
0.5 0.25
# Patron de salida 1:
1 0
# Patron de entrada 2, Imagen:"D:\t\b1.png"
0.5 0.25
# Patron de salida 2:
0 1
# Patron de entrada 3, Imagen:"D:\t\b2.png"
0.5 0.25
# Patron de salida 3:
1 0

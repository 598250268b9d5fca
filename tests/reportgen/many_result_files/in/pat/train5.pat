SNNS pattern definition file V3.2
generated at Fri Nov  7 16:20:05 2025


No. of patterns : 4
No. of input units : 2
No. of output units : 2

# Patron de entrada 1, Imagen:"C:\img\a1.png"
0.5 0.25
# Patron de salida 1:
0 1
# Patron de entrada 2, Imagen:"C:\img\a2.png"
0.5 0.25
# Patron de salida 2:
1 0
# Patron de entrada 3, Imagen:"C:\img\a3.png"
0.5 0.25
# Patron de salida 3:
0 1
# Patron de entrada 4, Imagen:"C:\img\a0.png"
0.5 0.25
# Patron de salida 4:
1 0

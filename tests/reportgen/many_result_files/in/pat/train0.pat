SNNS pattern definition file V3.2
generated at Fri Nov  7 16:20:05 2025


No. of patterns : 1
No. of input units : 2
No. of output units : 2

# Patron de entrada 1, Imagen:"C:\img\a.png"
0.5 0.25
# Patron de salida 1:
1 0

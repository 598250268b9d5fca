SNNS pattern definition file V3.2
generated at Mon Mar  4 10:00:00 2024


No. of patterns : 5
No. of input units : 2
No. of output units : 2

# Patron de entrada 1, Imagen:"fine/f1.png"
0.5 0.25
# Patron de salida 1:
1 0
# Patron de entrada 2, Imagen:"fine/f2.png"
0.5 0.25
# Patron de salida 2:
1 0
# Patron de entrada 3, Imagen:"fine/f3.png"
0.5 0.25
# Patron de salida 3:
1 0
# Patron de entrada 4, Imagen:"mixed/m1.png"
0.5 0.25
# Patron de salida 4:
0 1
# Patron de entrada 5, Imagen:"mixed/m2.png"
0.5 0.25
# Patron de salida 5:
0 1
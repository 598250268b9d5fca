SNNS pattern definition file V3.2
generated at Mon Jan  1 00:00:00 2024


No. of patterns : 3
No. of input units : 3
No. of output units : 2

# Patron de entrada 1, Imagen:"C:\set\cat\a01.png"
0.1 0.2 1
# Patron de salida 1:
1 0
# Patron de entrada 2, Imagen:"C:\set\dog\a02.png"
0 0.5 0.25
# Patron de salida 2:
0 1
# Patron de entrada 003, Imagen:"C:\set\cat\a03.png"
1 1 0
# Patron de salida 003:
1 0
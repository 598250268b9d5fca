SNNS pattern definition file V3.2
generated at Mon Jan  1 00:00:00 2024


No. of patterns : 1
No. of input units : 3
No. of output units : 2

# Patron de entrada 1, Imagen:"C:\set\cat\a01.png"
0.1 0.2 1
# Patron de salida 1:
1 0
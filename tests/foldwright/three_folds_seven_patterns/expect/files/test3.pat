SNNS pattern definition file V3.2
generated at Mon Jan  1 00:00:00 2024


No. of patterns : 2
No. of input units : 3
No. of output units : 2

# Patron de entrada 003, Imagen:"C:\set\cat\a03.png"
1 1 0
# Patron de salida 003:
1 0
# Patron de entrada 16, Imagen:"C:\set\dog\a16.png"
1 0 1
# Patron de salida 16:
0 1
SNNS pattern definition file V3.2
generated at Mon Jan  1 00:00:00 2024


No. of patterns : 4
No. of input units : 3 
No. of output units :2

# Patron de entrada 1, Imagen:"C:\set\cat\a01.png"
0.1 0.2 1
# Patron de salida 1:
1 0
# Patron de entrada 003, Imagen:"C:\set\cat\a03.png"
1 1 0
# Patron de salida 003:
1 0
# Patron de entrada 5, Imagen:"D:\x:y\a05.png"
0 0 0
# Patron de salida 5:
1 0
# Patron de entrada 17, Imagen:"C:\set\cat\a17.png"
0.5 0.5 0.5
# Patron de salida 17:
1 0
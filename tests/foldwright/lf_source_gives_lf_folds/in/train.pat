SNNS pattern definition file V3.2
generated at Fri Nov  7 16:20:05 2025


No. of patterns : 7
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
# Patron de entrada 4 , Imagen:"C:\set\dog\a,04.png"
0.75 0 0
# Patron de salida 4 :
0 1
# Patron de entrada 5, Imagen:"D:\x:y\a05.png"
0 0 0
# Patron de salida 5:
1 0
# Patron de entrada 16, Imagen:"C:\set\dog\a16.png"
1 0 1
# Patron de salida 16:
0 1
# Patron de entrada 17, Imagen:"C:\set\cat\a17.png"
0.5 0.5 0.5
# Patron de salida 17:
1 0

SNNS pattern definition file V3.2
generated at Mon Dec 21 18:50:31 2026


No. of patterns : 3
No. of input units : 0
No. of output units : 12

# Patron de entrada 1, Imagen:"C:\imgs\cat 1.jpg"

# Patron de salida 1:
0 0 1 0 0 0 0 0 0 0 0 0
# Patron de entrada 2, Imagen:"dog.jpg"

# Patron de salida 2:
1 0 0 0 0 0 0 0 0 0 0 0
# Patron de entrada 3, Imagen:"a,b.jpg"

# Patron de salida 3:
0 0 0 0 0 0 0 0 0 0 0 1
SNNS pattern definition file V3.2
generated at Fri Dec 25 18:34:55 2026


No. of patterns : 4
No. of input units : 0
No. of output units : 3

# Patron de entrada 1, Imagen:"a.png"

# Patron de salida 1:
1 0 0
# Patron de entrada 2, Imagen:"b.png"

# Patron de salida 2:
0 1 0
# Patron de entrada 3, Imagen:"c.png"

# Patron de salida 3:
0 0 1
# Patron de entrada 4, Imagen:"d.png"

# Patron de salida 4:
0 1 0
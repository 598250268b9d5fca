SNNS pattern definition file V3.2
generated at Mon Jan  4 13:06:33 2027


No. of patterns : 8
No. of input units : 0
No. of output units : 3

# Patron de entrada 1, Imagen:"a.png"

# Patron de salida 1:
1 0 0
# Patron de entrada 2, Imagen:"b.png"

# Patron de salida 2:
1 0 0
# Patron de entrada 3, Imagen:"c.png"

# Patron de salida 3:
0 1 0
# Patron de entrada 4, Imagen:"d.png"

# Patron de salida 4:
0 0 1
# Patron de entrada 5, Imagen:"e.png"

# Patron de salida 5:
1 0 0
# Patron de entrada 6, Imagen:"f.png"

# Patron de salida 6:
0 1 0
# Patron de entrada 7, Imagen:"g.png"

# Patron de salida 7:
0 0 1
# Patron de entrada 8, Imagen:"h.png"

# Patron de salida 8:
0 0 1
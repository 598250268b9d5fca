SNNS pattern definition file V3.2
generated at Fri Dec 25 18:34:56 2026


No. of patterns : 2
No. of input units : 0
No. of output units : 2

# Patron de entrada 1, Imagen:"a, b.png"

# Patron de salida 1:
1 0
# Patron de entrada 2, Imagen:"c.png"

# Patron de salida 2:
0 1
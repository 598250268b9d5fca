SNNS pattern definition file V3.2
generated at Mon Mar  4 10:00:00 2024


No. of patterns : 1
No. of input units : 1
No. of output units : 3

# Patron de entrada 1, Imagen:"a/one.png"
0.5
# Patron de salida 1:
1 0 0

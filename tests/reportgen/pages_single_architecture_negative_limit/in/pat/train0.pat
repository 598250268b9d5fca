SNNS pattern definition file V3.2
generated at Mon Mar  4 10:00:00 2024


No. of patterns : 4
No. of input units : 2
No. of output units : 2

# Patron de entrada 1, Imagen:"odd/a<script>x</script>&b's.png"
0.5 0.25
# Patron de salida 1:
1 0
# Patron de entrada 2, Imagen:"odd/tom&jerry.png"
0.5 0.25
# Patron de salida 2:
1 0
# Patron de entrada 3, Imagen:"odd/<b>.png"
0.5 0.25
# Patron de salida 3:
1 0
# Patron de entrada 4, Imagen:"odd/plain.png"
0.5 0.25
# Patron de salida 4:
0 1
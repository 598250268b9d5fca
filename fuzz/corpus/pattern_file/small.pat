SNNS pattern definition file V3.2
No. of output units : 3
# Patron de entrada 1, Imagen:"a.png"
# Patron de entrada 2, Imagen:""
  # Patron de entrada 3 "x

older train5

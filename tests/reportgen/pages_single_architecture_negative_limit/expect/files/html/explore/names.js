EXPLORER.names(4,
"0odd/<b>.png\n4a<script>x</script>&b's.png\n4plain.png\n4tom&jerry.png");

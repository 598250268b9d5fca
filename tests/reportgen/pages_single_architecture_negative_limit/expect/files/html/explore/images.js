EXPLORER.images(4,
"0http://pics.example/odd/<b>.png\nOa<script>x</script>&b's.png\nOplain.png\nOtom&jerry.png",
"0odd/<b>.png\n4a<script>x</script>&b's.png\n4plain.png\n4tom&jerry.png");

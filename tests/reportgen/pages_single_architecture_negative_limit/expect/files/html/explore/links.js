EXPLORER.links(4,
"0http://pics.example/odd/<b>.png\nOa<script>x</script>&b's.png\nOplain.png\nOtom&jerry.png");

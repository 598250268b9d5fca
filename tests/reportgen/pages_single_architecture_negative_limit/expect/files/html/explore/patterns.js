EXPLORER.patterns(1, [
{k:0,r:1,i:"1302"},
]);

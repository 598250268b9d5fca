EXPLORER.architecture(1, [
{k:0,r:1,n:4,w:[1,1,3,3],p:null,c:"02010112",v:"L-GL-GL-GL-G",t:"4uW"},
]);

EXPLORER.summary({kinds:["train"],architectures:[1],classes:["class 0","class 1"]});

EXPLORER.summary({kinds:["train"],architectures:[1],architectureNames:[""],classes:["class 0","class 1"]});

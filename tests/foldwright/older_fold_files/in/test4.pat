older test4 from a run with more folds

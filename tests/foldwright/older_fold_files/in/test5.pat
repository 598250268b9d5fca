older test5

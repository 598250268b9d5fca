SNNS pattern definition file V3.2
generated at Fri Dec 25 18:34:55 2026


No. of patterns : 0
No. of input units : 0
No. of output units : 4

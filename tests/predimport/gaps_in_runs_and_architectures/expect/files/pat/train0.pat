SNNS pattern definition file V3.2
generated at Mon Dec 21 18:50:31 2026


No. of patterns : 0
No. of input units : 0
No. of output units : 1

SNNS pattern definition file V3.2
generated at Mon Jan  4 13:09:37 2027


No. of patterns : 0
No. of input units : 0
No. of output units : 3

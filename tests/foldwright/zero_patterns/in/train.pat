SNNS pattern definition file V3.2
generated at Fri Nov  7 16:20:05 2025


No. of patterns : 0
No. of input units : 3
No. of output units : 2

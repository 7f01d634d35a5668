#FF0000
clRed
clRed
clRed
clRed
clRed

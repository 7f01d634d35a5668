clRed
clLime
255 
clBlack
clBlack
clBlack

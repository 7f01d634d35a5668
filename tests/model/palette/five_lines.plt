clRed
clLime
clBlue
$00123456
clWhite

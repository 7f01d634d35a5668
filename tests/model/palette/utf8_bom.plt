clRed
clLime
$004080FF
$FF000000
clWhite
-1
clNavy
clTeal
$00010203
clYellow
clAqua
clOlive
clGray
clSilver
clMaroon
clBtnFace
this line is ignored
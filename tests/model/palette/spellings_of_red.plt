CLRED
  255
$FF
0xff
x00FF
+255
clred

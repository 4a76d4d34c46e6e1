!S1=1
@IF V1=1
{
@ENDIF
@FACE A,4,7,9
Hello [~ruby]$0
@SPRMOVE 1
@FOO

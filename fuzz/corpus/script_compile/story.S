#HERO	Taro
:start
>$0
Hello there, #HERO.
A second line\
and its end.

@IF V1 = 0 @JMP next:start
@LOOP V2 < 3
{
!V2 = V2 + 1
@IF V2 = 2
{
@BREAK
}
}
@SELECT
{
<(V3=0)Yes
!V4 = Q5
<No
@CALL sub
<cancel
@GO start
}
@SWITCH
{
<(V4>2)
!S10 = 0
<()
}
@CJMP V4
{
<a
<b
}
=
\
@END

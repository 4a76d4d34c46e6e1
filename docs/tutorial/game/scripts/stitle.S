; The title. The window menu's "タイトルへ戻る" also starts this script.
!S1=0
@BG BG_TITLE,2
@MUSIC 1
@SELECT
{
<はじめから
@JMP story
}

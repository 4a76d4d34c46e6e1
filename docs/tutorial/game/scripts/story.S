; The story. GAMEINIT starts a new game; S1=1 and SAVECTRL 0 let the player save.
@GAMEINIT
!S1=1
@SAVECTRL 0
@TITLE 第一話　川辺の約束
@BG BG_RIVER,2
@MUSIC 2
夏休みの最初の日。川辺の道を歩いていると、うしろから声がした。

@SPR #AOI
>蒼
@FACE FACE_AOI,4
@CV AOI_001
「おはよう！　今日は[~かわせみ]翡翠を見に行く約束だよね」
@SPR #AOI,#REN
>蓮
@FACE FACE_REN,4
「[C 8cf]翡翠[C fff]なら、上流の橋のあたりでよく見かけるよ」
@FACE
>
@SE SE_WATER
川の水がきらきらと光った。どちらへ行こう？
@SELECT
{
<上流の橋へ
!V1=1
<ここで待つ
!V1=2
}

@IF V1=1
{
  @CLRS 1
  #WAIT
  ふたりを連れて、川をさかのぼった。
  @JMP ending:bridge
}
@ELSE
{
  >蒼
  @FACE FACE_AOI,4
  「じゃあ、ここで待ってみよう」
  @FACE
  @JMP ending:wait
}

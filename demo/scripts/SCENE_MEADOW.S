; Scene 1: a meadow. Plain background, the line-up growing from one to five characters,
; stacking patterns, slides and the slot values. The message window fades out: these scenes
; have no text.
@WIN_CLOSE 300
@BG BG_MEADOW,0
#PAUSE
@SPR #A_1
#PAUSE
@SPR #A_1,#B_1G
#PAUSE
@SPR #A_2R,#B_3G,#C_1C
#PAUSE
@SPR -,-,-,#A_3BR,#B_4
#PAUSE
; The fourth character steps to the front, then everybody looks surprised.
!S50=3
@SPR #B_1G,#C_2C,#A_2R,#B_2,#C_3BC
#PAUSE
; One slides in from the left, one slides out, one moves.
@SPR #A_1R,#B_1G
@IN_SPR 0,480,-300,0
@MOV_SPR 1,320,80,0
#SHORT
@OUT_SPR 1,320,200,0
#SHORT
@CLRS 0
@JMP SCENE_PARK

; Scene 2: the park, a composite background with parts. Characters placed freely, objects on
; all three layers, and the sunbeam overlay under and over the characters.
@BG #PARK,0
#PAUSE
@CHAR 0,CHR_A_FULL,340,0
@CHAR 1,CHR_C_FULL,900,30
#PAUSE
@OBJ_SET 0,OBJ_STAR,1000,120,0
@OBJ_SET 1,OBJ_LEAF,420,380,0
@OBJ_SET 2,OBJ_BUBBLE,470,60,0
; Object 1 lies behind the characters, object 2 above the message window's layer.
!S208=1
!S216=3
#PAUSE
@OVR OVL_SUNBEAM,0
#PAUSE
!S18=1
#PAUSE
; Objects move, fade and come in.
@OBJ_MOV 0,320,760,80,0
@OBJ 0,760,80,128
@OBJ_SET 3,OBJ_HEART,1100,400,0
@OBJ_IN 3,320,1180,560,0
#PAUSE
@TRANS_SPR 1,160
@POS_SPR 0,440,0,0
@ZOOM_SPR 1,120,0
#PAUSE
@DEL_CHAR -1
@OBJ_DEL -1
@OVR OFF,0
@BG #PARK_EVENING,0
#PAUSE
@JMP SCENE_NIGHT

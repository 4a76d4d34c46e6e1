; Scene 3: colour backgrounds, the room and the night, the vignette overlay, a colour overlay.
@BG S124,0
#SHORT
@BG S8AC,0
#SHORT
@BG BG_ROOM,0
@SPR #B_3BG
#PAUSE
@BGKEEP BG_NIGHT,0
@OVR OVL_VIGNETTE,0
!S18=0
#PAUSE
@OVR S0038,0
#PAUSE
@OVR OFF,0
@BG BG_NIGHT,0
@OBJ_SET 0,OBJ_NOTE,600,300,0
#PAUSE
@OBJ_DEL 0
@JMP SCENE_VISTA

;; tova demo: transitions and effects. Cross-fades, rule wipes through rule pictures and the
;; procedural masks, blinds, irises, timed fades, the screen shake and the picture scroll.
;; A file named TRANSITION_DEMO (any extension) dropped on the window starts it. No text here:
;; the message window goes.
@WIN_CLOSE 0
@BG S000,0
;; A cross-fade from black, then the line-up fades in.
@BG BG_MEADOW,2
#SHORT
@SPR #A_1,#B_1G,#C_1C,1
#SHORT
;; A soft wipe through the spiral rule picture; the characters stay.
@MASK RULE_SPIRAL
@BGKEEP BG_PARK,5
#SHORT
;; A hard-edged wipe through growing diamonds.
@MASK RULE_DIAMONDS
@BG BG_ROOM,9
#SHORT
;; A chain in one frame: the background changes without a transition, the overlay with one,
;; and one cloudy rule fade of 1.5 s shows both.
@BG BG_NIGHT,0
@OVR OVL_VIGNETTE,0
@MFADE 1500,RULE_CLOUDS
#SHORT
@OVR OFF,0
;; The procedural masks: rows from the edges, then diagonal bands.
@BG BG_MEADOW,15
#SHORT
@BG BG_PARK,22
#SHORT
;; Blinds: columns, then rows.
@BG BG_ROOM,11
#SHORT
@BG BG_NIGHT,12
#SHORT
;; Irises at speed class 1: the new scene grows from the centre, then the old one shrinks.
!S11=1
@BG BG_MEADOW,17
#SHORT
!S11=1
@BG BG_PARK,18
#SHORT
;; UPDATE redraws the scene with a transition after plain changes: a cross-fade of 1000 ms.
@OBJ_SET 0,OBJ_STAR,560,200,0
@UPDATE 1000
#SHORT
@OBJ_DEL 0
;; Shakes: horizontal, vertical, both at random.
@SHAKE 0,16,120
#SHORT
@SHAKE 1,12,90
#SHORT
@SHAKE 2,10,150
#SHORT
;; The sky scrolls from the hills up to the stars; its top stays as the background.
@SCROLL SCROLL_SKY,0,3
#PAUSE
;; A timed fade to black of 1500 ms.
@BG S000,1500
#SHORT
@JMP SOUND_DEMO

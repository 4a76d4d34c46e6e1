; Scene 4: the wide background. The view is armed at 1:1 on the picture's centre, then pans
; and zooms over it; a zoom of 0 releases it.
@BGZOOM 1000,0,0,0
@BG BG_VISTA,0
#PAUSE
@BGZOOM 1000,2000,700,500
#PAUSE
#PAUSE
@BGZOOM 500,1500,1280,540
#PAUSE
#PAUSE
@BGZOOM 2000,1000,1800,400
#PAUSE
#PAUSE
@BGZOOM 0,0,0,0
@BG BG_MEADOW,0
@JMP TRANSITION_DEMO

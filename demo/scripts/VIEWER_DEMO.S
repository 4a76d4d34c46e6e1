;; tova demo: the extras screen. Pictures the demo has shown unlock their gallery items (a
;; background shown once, or named by GRA_ENTRY); the scene list replays the choice scene as a
;; recollection that comes back to the list at its end or through the menu's "回想終了"; the
;; music room plays the demo's two pieces. It follows the movie and leads to the map; a file named
;; VIEWER_DEMO dropped on the window starts it at once. V16 marks its steps for the end-to-end runs.
!S1=0
!V16=1
@BG BG_MEADOW,0
@BG BG_NIGHT,0
@GRA_ENTRY BG_PARK
;; The evening park is put together from its definition; the gallery shows it the same way.
@GRA_ENTRY #PARK_EVENING
;; The choice scene counts as seen here as well (CHOICE_DEMO marks it at its end).
!E20=1
!V16=2
@VIEWER 1
;; Leaving the viewer switches saving and loading off until the script allows them again.
!V16=3
@SAVECTRL 0
!V16=4
@JMP MAP_DEMO

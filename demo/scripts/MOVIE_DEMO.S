;; tova demo: a movie with sound. The movie holds the screen until it ends (a click stops it);
;; its tone starts when its picture turns yellow. A file named MOVIE_DEMO (any extension)
;; dropped on the window starts it. V12 marks the steps for the end-to-end run.
!V12=20
@ANIM OP_MOVIE
!V12=21
映像と音がいっしょに流れた。
!V12=29
@JMP VIEWER_DEMO

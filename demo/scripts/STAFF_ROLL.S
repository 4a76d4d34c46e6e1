;; tova demo: the staff roll at the end. The credit lines rise over two pictures that cross-fade,
;; the music plays once, a blank line leaves a gap, and ROLLMODE 0 fades it all out. Once the
;; demo has been cleared (GAMECLR), a click makes the roll run thirty times faster.
;; A file named STAFF_ROLL (any extension) dropped on the window starts it. V17 marks its steps.
!S1=1
!V17=1
@WIN_CLOSE 0
@MUSIC 2
;; Centre x 640, a line every 2088 ms; the line height is the interval's low byte (0x28 = 40).
@ROLLMODE 1,640,2088
@BG BG_VISTA
―― tova デモ ――\

物語　　　夏の川辺の仲間たち\
絵　　　　tova-demo-art\
音楽　　　tova-demo-art\

エンジン　tova\
@BG BG_NIGHT
スクリプト　tova-tool build\
検査　　　　tova-tool check\

遊んでくれて、ありがとう！\
!V17=2
@SLEEP 6000
@ROLLMODE 0
!V17=3
@GAMECLR
!V17=99
@JMP _start

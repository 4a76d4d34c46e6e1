;; tova demo: the system menu. The heroine's name is asked once (the global flag E10 remembers
;; it), then a page waits: a right click opens the pop-up menu, the mouse at the top edge opens
;; the bar in full screen, Escape asks before quitting. It follows the map and the dictionary and
;; leads to the staff roll; a file named MENU_DEMO dropped on the window starts it at once. V13
;; counts the steps for the end-to-end runs.
!S1=1
!V13=0
@BG BG_MEADOW,0
@IF E10 = 0
{
@SETNAME あなたの名前を入力してください,0
!E10=1
}
!V13=1
>$0
「わたしの名前、ちゃんと覚えてくれた？」
!V13=2
右クリックでメニューが開きます。全画面では、画面のいちばん上にマウスを置くとメニューバーが出ます。
!V13=3
@EXITGAME
!V13=4
@JMP STAFF_ROLL

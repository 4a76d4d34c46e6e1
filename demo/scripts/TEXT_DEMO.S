;; tova demo: the message window. Japanese text typed with the line-break rules, speakers
;; with their faces, ruby, colour and wait tags, the window's fades and its full-screen mode.
;; The start script begins with it; a file named TEXT_DEMO (any extension) dropped on the window
;; starts it again. V10 counts the pages for the end-to-end runs.
;; A game in normal play: the backlog keeps the pages and the keys of the message window work.
!S1=1
;; The story allows saving and loading (the title did not).
@SAVECTRL 0
@TITLE 第一章　川辺の約束
;; The skip button and Ctrl pass only text already read, as the player's configuration says
;; (its "skip all text" passes unread text too): the story does not change that setting.
!V10=0
@BG BG_MEADOW,0
@SPR #A_1,#B_1G
!V10=1
;; The 33rd character would end the line with "。" at the start of the next: both go down.
;; The last "。" of the second line hangs one column past the margin.
夏の光が川面にきらきらと揺れて、遠くの林ではずっと蝉の声が響いてる。今日はみんなで川辺の公園へ行く、ずっと楽しみにしてた約束の日だ。
!V10=2
>$0
@FACE FACE_A1,4
「ねえ、見て！　[~かわせみ]翡翠が飛んでいったよ。[C fa0]青い羽[C fff]が、夏の光にきらきらしてた」
!V10=3
>$1
@FACE FACE_B3,4
「うん。……[W 600]でも、ちょっと待って」\
=
「この先の橋、昨日の雨で渡れないかもしれないよ」
!V10=4
@FACE
@WIN_CLOSE 500
@BG BG_PARK,0
@SPR #A_2R,#B_3G
@WIN_OPEN 500
川沿いの小道を抜けると、見晴らしのいい公園に出た。\
ベンチのそばでは、紫陽花がまだ少しだけ咲き残っている。
!V10=5
;; A monologue over the whole screen: the picture darkens and the window's frame goes.
@FACE
@CLRS 0
@OVR S001B,0
@TW_MODE 1
あの夏のことを、わたしは今でもときどき思い出す。\
@CLICK
水の匂い、白い雲、それから――\
@CLICK
[C fc8]誰かが呼ぶ声[C fff]。振り返ると、みんなが笑って手を振っていた。
@TW_MODE 0
@OVR OFF,0
@SPR #A_2R,#B_3G
!V10=6
>$0
@FACE FACE_A3,4
「じゃあ、[S 6]ゆっくり[S 0]行こうか。急がなくても、夏はまだ長いんだから」
!V10=7
>$1
@FACE FACE_B1,4
「……うん！」
@FACE
!V10=99
;; V11 counts the finished readings (the end-to-end runs look for it); then the choices.
!V11=V11+1
@JMP CHOICE_DEMO

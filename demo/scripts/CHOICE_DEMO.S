;; tova demo: a choice of three places, each leading to lines of its own (V20 tells which; a
;; right click takes the cancel case, V20 = 4), then a click map of the town where the player
;; picks the next place (V21 tells which). A file named CHOICE_DEMO (any extension) dropped on
;; the window starts it. The chapter title goes into the label of every save from here on;
;; the choice and the click map each take an automatic save (the save screen's last page).
!S1=1
;; The scene list of the viewer replays the scene from here.
:KAISO
@TITLE 第二章\N川辺の分かれ道
!V20=0
!V21=0
@BG BG_MEADOW,0
@CLRS 0
>$0
@FACE FACE_A1,4
「このあと、どこへ行こうか？」
@SELECT
{
<川辺を歩く
!V20=1
>$0
@FACE FACE_A3,4
「川の風が気持ちいいね。水がきらきらしてる」
<公園で休む
!V20=2
>$0
@FACE FACE_A2,4
「ベンチ、空いてるといいな」
<家に帰る
!V20=3
>$0
@FACE FACE_A4,4
「そうだね、今日はもう帰ろうか」
<CANCEL
!V20=4
>$0
@FACE FACE_A4,4
「うーん、まだ決められないや」
}
@FACE
>$0
「じゃあ、地図を見て次の行き先を決めよう」
@CLICKMAP TOWN
{
<川の橋
!V21=1
橋の上から、川の流れをしばらく眺めた。
<公園
!V21=2
公園の池のほとりで、少しだけ休むことにした。
<駅
!V21=3
駅から電車に乗って、となりの町まで行ってみた。
}
;; The map stayed on screen as the background; the meadow comes back.
@BG BG_MEADOW,0
!V22=V22+1
!E20=1
@JMP SCENE_MEADOW

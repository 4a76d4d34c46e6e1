;; tova demo: the map screen and the dictionary. The map offers three places; the third (the
;; station) opens once the river and the park were each visited five times, and every visit
;; adds a mark under its place (a star for the 5th and the 9th). Each arrival unlocks the place's
;; entry in the dictionary (DICT n: V100 is 2 for a new entry, 1 for a known one); a second visit
;; to the river unlocks the fireflies, a long entry that scrolls. It follows the extras screen and
;; leads to the system menu; a file named MAP_DEMO (any extension) dropped on the window starts it
;; at once. V15 marks the steps.
!S1=1
!V15=1
@BG BG_MEADOW,0
>$0
「地図で、次に行く場所をえらぼう」
:MAP
@MAP TOWN
!V15=2
@IF V204 = 1
{
@DICT 1
@BG BG_MEADOW,0
川辺に着いた。
}
@IF V204 = 2
{
@DICT 2
@BG BG_PARK,0
公園に着いた。
}
@IF V204 = 3
{
@DICT 3
@BG BG_VISTA,0
駅に着いた。電車で、となりの町まで行ける。
}
@IF V100 = 2
{
辞典に、新しい言葉がのった。
}
@IF V201 > 1
{
@DICT 4
@IF V100 = 2
{
夜になると、川辺にほたるが光っていた。
}
}
!V15=3
@SELECT
{
<もう一度出かける
@GO MAP
<辞典を見る
!V15=4
}
@DICT 0
!V15=5
辞典をとじた。
!V15=6
@JMP MENU_DEMO

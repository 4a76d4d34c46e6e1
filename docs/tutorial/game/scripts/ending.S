; The two endings. GAMECLR marks the game as cleared, then back to the title.
:bridge
@MUSIC -30
@BG BG_NIGHT,3
橋に着いたときには、もう星が出ていた。
翡翠は見られなかったけれど、ふたりは笑っていた。
@GAMECLR
@JMP stitle

:wait
@SHAKE 0,8,200
@SE SE_WATER
水しぶきの向こうに、青い羽が光った。
翡翠だ！
@GAMECLR
@JMP stitle

#RULE_MAP_OLD
; The click maps of the tova demo. ":" and the map's name; "GRA:" base picture, hover picture;
; then one line per case of the CLICKMAP block, in order: the fade after the pointer leaves
; ("*" slow, "0" at once), the rectangle x1, y1, x2, y2 on the 1280 x 720 screen and, when the
; look is cut from elsewhere in the hover picture, its origin (default: the same place).
:TOWN
GRA:CM_TOWN,CM_TOWN_HI
*,80,120,460,400
*,520,300,860,640
0,900,100,1220,420
; The title screen: the six words of stitle.S in a column on the right, each lit at once.
:TITLE
GRA:TITLE_BG,TITLE_HI
0,900,250,1180,306
0,900,318,1180,374
0,900,386,1180,442
0,900,454,1180,510
0,900,522,1180,578
0,900,590,1180,646

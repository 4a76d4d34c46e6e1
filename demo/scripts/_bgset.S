#RULE_BG2
; Composite backgrounds of the tova demo: a base picture and up to four parts at x, y.
#PARK
BG_PARK
BGP_TREE,60,110
BGP_BENCH,700,480
BGP_LAMP,1080,260
#PARK_EVENING
BG_PARK
BGP_TREE,820,90
BGP_LAMP,120,250
#END

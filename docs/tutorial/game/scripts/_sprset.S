#RULE_SPR2
; The characters: "#" and a name, then the pictures that make them up.
#AOI
CHR_AOI
#REN
CHR_REN
#END

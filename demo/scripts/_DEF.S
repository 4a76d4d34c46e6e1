; tova demo: global defines, read before every script (this first line is not read).
; A define is "#NAME VALUE": its first blank separates the name from the value.
#PAUSE @SLEEP 1000
#SHORT @SLEEP 500

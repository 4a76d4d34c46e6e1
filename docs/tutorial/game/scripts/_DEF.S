; Definitions every script sees (this first line is not read).
#WAIT @SLEEP 800

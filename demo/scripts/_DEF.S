; Global defines of the demo game (the first line of this file is ignored).
#TITLE_BG	S000

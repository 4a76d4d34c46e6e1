; The demo game's first script.
@BG S000
\

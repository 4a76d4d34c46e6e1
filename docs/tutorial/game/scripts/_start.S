; The engine starts the game here: go to the title.
@JMP stitle

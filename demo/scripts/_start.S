; tova demo: the first script. Each scene is a script of its own; they run one after the
; other and the last one comes back here.
@JMP SCENE_MEADOW

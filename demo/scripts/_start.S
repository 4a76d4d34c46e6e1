; tova demo: the first script. The message-window story comes first, then each scene, a script
; of its own; they run one after the other and the last one comes back here.
@JMP TEXT_DEMO

;; tova demo: the title screen. The start script comes here, and so does "タイトルへ戻る" from
;; the menu or the configuration screen. A click map offers the six ways on (the words and their
;; lit look are the pictures TITLE_BG and TITLE_HI; _MAP.S places them): a new story, the newest
;; save ("LOAD 255" loads the newest save, quick and automatic ones too), the load screen, the configuration, the
;; extras (gallery, scenes, music room) and quitting. Every way that comes back shows the title
;; again. V9 counts the title's showings for the end-to-end runs.
;; No story is being played here: nothing can be saved and the backlog is empty. SAVECTRL 1 greys
;; the menu's セーブ and leaves ロード open; a new story allows saving again, and a load brings
;; back the level the game was saved with.
!S1=0
@SAVECTRL 1
@FACE
@CLRS 0
@WIN_CLOSE 0
@MUSIC 1
@BG TITLE_BG,2
:TOP
!V9=V9+1
@BG TITLE_BG,0
@CLICKMAP TITLE
{
<はじめから
@MUSIC -20
@GAMEINIT
@JMP TEXT_DEMO
<つづきから
@LOAD 255
;; No save yet: the title stays.
@GO TOP
<ロード
@LOAD 0
@GO TOP
<設定
@CONFIG
@GO TOP
<おまけ
@VIEWER 1
;; Leaving the viewer switches saving and loading off; the title allows loading again.
@SAVECTRL 1
@MUSIC 1
@GO TOP
<終了
@EXITGAME
@GO TOP
}

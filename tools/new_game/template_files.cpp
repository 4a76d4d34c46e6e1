/*
 * Holds the text of every source file a new game starts with: the engine configuration and the
 * scripts for the start, the title, the story, the click map, the defines, the characters, the
 * composed backgrounds and the system texts. The texts depend on one another and on the drawn
 * pictures. The title's three click cases match the three places of the TITLE map in the same
 * order, each CONFIG_ key in _sys_mes.S names a config_screen.rect item, and the 1280 x 220 window
 * picture is the size of the drawn sys_tw frame. A change to one of these needs the matching
 * change in the others.
 */
#include "tools/new_game/template.h"

namespace tova::tool::new_game {

// Texts in UTF-8; the compiler and the configuration encoder take them as they are. In
// config.txt, "@GAME_NAME@" and "@REGISTRY_KEY@" are filled in by "tova-tool new".
const std::vector<TemplateFile>& TemplateFiles() {
  // The vector is built once, on the first call, as a function-local static, whose initialisation
  // C++11 makes thread-safe. Paths and texts are string literals, so their pointers stay valid for
  // the whole program. Each text is a raw string delimited by TOVA, so quotes and the Japanese
  // words need no escaping. Each starts at its first character with no leading newline and ends
  // with a newline. The pictures the scripts name (BG_ROOM, LAMP, CHR_A, CHR_B, FACE_A, FACE_B,
  // TITLE_BG, TITLE_HI) are all among those WritePlaceholderArt writes.
  static const std::vector<TemplateFile> files = {
      {"config.txt", R"TOVA(# The engine configuration of the game, in text form. "tova-tool build" encodes it into _CONFIG.TVA.
# A line is "field = value"; "#" starts a comment. Fields left out are zero.
# "tova-tool config decode" on a built _CONFIG.TVA lists every field there is.

# ---- Header ----
# (A text field takes the whole rest of its line, so its comment goes on the line above.)
# The game's name, and the text in the window's title bar:
game_name = @GAME_NAME@
window_title = @GAME_NAME@
# The name of the game's own place for saves and settings. "tova-tool new" made it unique for this
# game; keep it once players have your game, or their saves are no longer found.
registry_key = @REGISTRY_KEY@
# The section inside that place:
registry_section = game
# The four names a player may change (SETNAME), as they start:
default_name.1 = 陽向
default_name.2 = 紬
default_name.3 = 蒼
default_name.4 = 湊

# ---- Screen, fonts and text options ----
screen_size = 3                 # 3 = a screen of 1280 x 720 pixels
font_kind = 1                   # 1 = a gothic (sans-serif) face for the text
prefer_ui_font = 0              # 0 = the face above, not the desktop's
font_size = 28                  # the text's size in pixels
indent_wrapped_lines = 1        # a line that wraps inside 「」 keeps its indent
auto_layout = 0                 # 0 = lines break only where the window is full
message_pause_mode = 0          # 0 = a page waits for a click at its end
centre_speaker_name = 1         # the speaker's name is centred on its plate
speaker_bracket_mode = 0        # 0 = the name plate shows the name as it is
window_sizing = 2               # 2 = the player may make the window larger, not smaller

# ---- Message window: a 1280 x 220 strip at the bottom of the screen ----
normal_window.pitch = 30, 40            # a full-width character is 30 pixels wide, a line 40 high
normal_window.chars_lines = 34, 4       # at most 34 characters on a line, 4 lines on a page
normal_window.picture_size = 1280, 220  # the size of the window picture sys_tw
normal_window.position = 0, 500         # its top-left corner on the screen
normal_window.text_area = 1020, 160     # the text's area inside the window
normal_window.text_offset = 130, 40     # and where that area starts in the window

# ---- Characters on stage ----
character_anchor_mode = 0       # characters stand on the bottom edge of the screen
hang_percent = 0
baseline_percent = 100
face.anchor = 0, 0              # the face picture's corner in the window
face.base = 8, 24               # and its offset
face.narrow_text = 1            # the text moves right of the face while one shows

# ---- The full-screen text mode (TW_MODE 1) covers the picture with a dark layer ----
full_screen_window.pitch = 30, 44
full_screen_window.chars_lines = 36, 13
full_screen_window.text_area = 1080, 572
full_screen_window.text_offset = 100, 74

# ---- The click-wait mark, the name plate ----
click_wait.frames = 8           # sys_clickw holds 8 frames side by side
click_wait.ticks = 6            # each shows for 6 frames
click_wait.position = 1180, 168 # where the mark sits in the window (right of the text)
name_plate.no_picture = 0       # 0 = the plate has a picture, sys_np
name_plate.offset = 100, -44    # the plate sits above the window's left side
name_plate.text_size = 240, 40
name_plate.text_offset = 20, 6
quick_buttons.zoom_limit = 20
quick_buttons.on_screen = 0     # no buttons on the window: keys and the right-click menu do it

# ---- Character positions in percent of the screen width: 1, 2, 3, 4 and 5 on stage ----
positions.mode = 1
positions = 50, 33, 67, 25, 50, 75, 20, 40, 60, 80, 17, 33, 50, 67, 83

# ---- Sound ----
loop_effect_follows_effect = 1          # the loop effect's volume follows the effect's
volumes = 230, 200, 220, 200, 180       # master, music, voice, effect, loop effect (0..255)
voice_volumes = 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220

# ---- Option defaults (each player's settings start from these) ----
option.window_opacity = 200             # the message window is a little see-through
option.screen_state = 0                 # start in a window, not full screen
option.right_click = 0                  # a right click opens the menu
option.click_keeps_voice = 0            # a click stops the voice that plays
option.read_text_colour = 1             # text read before shows in its own colour
option.skip_after_choice = 0            # skipping stops at a choice
option.wheel_opens_backlog = 1          # the wheel turned up opens the backlog
option.sound_when_inactive = 0          # silent while another window is in front
option.window_tint = 0, 0, 0
option.auto_speed = 127                 # the automatic mode's pace, 0..255
option.text_speed = 160                 # how fast the text types, 0..255
option.skip_kind = 0                    # skipping passes only text read before

# ---- Text colours 0xRRGGBB ----
# message text, text read before, choice, choice under the pointer (dark on the light button),
# backlog lines, rewind text, load screen text, save screen text.
text_colours = 0xFFFFFF, 0xB0C8FF, 0xFFF0D0, 0x3A2410, 0xFFFFFF, 0xFFD060, 0xE0FFE0, 0xFFE8E0

# ---- The question panel: offsets of its buttons, its text's top (0 = the defaults) ----
system_panel_layout = 0, -20, 0, -20, 0, 4, 0

# ---- Choices: centre y, left x (0: worked out on the first choice) ----
choice_layout = 0, 0
choice_options = 0, 0

# ---- Save and load screen: two columns of five slots, five pages ----
save_screen.slot_size = 560, 100        # a slot's frame, sys_sv3
save_screen.first_slot = 60, 110        # the first slot's corner
save_screen.slot_step = 600, 110        # from one slot to the next across and down
save_screen.columns = 2
save_screen.rows = 5
save_screen.pages = 5                   # pages 1 to 3 for the player, then these two:
save_screen.quick_save_page = 4         # S saves here, L loads the newest from here
save_screen.auto_save_page = 5          # a save is taken here at every choice
save_screen.thumbnail_per_slot = 1      # each slot shows its own picture
save_screen.thumbnail_size = 128, 72
save_screen.thumbnail_position = 10, 14 # inside the slot
save_screen.text_origin = 150, 14
save_screen.date_text = 152, 12         # the date, the time and the chapter title in the slot
save_screen.time_text = 280, 12
save_screen.title_text = 152, 46
save_screen.title_pitch = 24
save_screen.latest_marker = 490, 8      # the "最新" mark on the newest save
save_screen.tab_size = 100, 44          # the page tabs along the top
save_screen.first_tab = 300, 40
save_screen.tab_step = 110, 0
save_screen.previous_page_button = 230, 40, 290, 84
save_screen.next_page_button = 850, 40, 910, 84
save_screen.save_mode_button = 40, 650, 180, 700
save_screen.load_mode_button = 200, 650, 340, 700
save_screen.copy_button = 620, 650, 760, 700
save_screen.move_button = 780, 650, 920, 700
save_screen.delete_button = 940, 650, 1080, 700
save_screen.back_button = 1100, 650, 1240, 700

# ---- Backlog (the log of past pages; the wheel up or the menu opens it) ----
backlog.bar = 1180, 80                  # the scroll bar's place
backlog.thumb_travel = 40, 480
backlog.thumb_x = 0
backlog.button_y = 0, 560
backlog.button_x = 0
backlog.text_area = 1000, 560
backlog.text_position = 140, 80
backlog.line_pitch = 40
backlog.voice_icon_x = 80               # the ♪ that plays a line's voice again
backlog.entry_gap = 1

# ---- Configuration screen: each item is a rectangle x1, y1, x2, y2 on sys_cfg1 ----
config_screen.rect.0 = 300, 100, 440, 140       # play in a window
config_screen.rect.1 = 460, 100, 600, 140       # play full screen
config_screen.rect.11 = 300, 160, 440, 200      # skip only text read before
config_screen.rect.13 = 460, 160, 600, 200      # skip all text
config_screen.rect.23 = 300, 230, 700, 260      # master volume (a slider)
config_screen.rect.24 = 300, 280, 700, 310      # music volume
config_screen.rect.25 = 300, 330, 700, 360      # voice volume
config_screen.rect.26 = 300, 380, 700, 410      # effect volume
config_screen.rect.29 = 300, 450, 700, 480      # the message window's opacity
config_screen.rect.81 = 300, 500, 700, 530      # text speed
config_screen.rect.71 = 300, 550, 700, 580      # the automatic mode's pace
config_screen.rect.66 = 820, 100, 980, 140      # back to the defaults
config_screen.rect.67 = 40, 640, 220, 690       # OK, then back to the title
config_screen.rect.64 = 1000, 640, 1120, 690    # OK
config_screen.rect.65 = 1140, 640, 1260, 690    # cancel
config_screen.arrows = -36, 0, 408, 0, 28, 30   # the sliders' − and ＋ buttons: left x, y, right x, y, size
)TOVA"},
      {"scripts/_start.S", R"TOVA(; The first script of the game: the engine starts here.
; A line that begins with ";" is a comment; the engine does not read it.
; This one only goes on to the title screen, in the script "stitle".
@JMP stitle
)TOVA"},
      {"scripts/stitle.S", R"TOVA(; The title screen. The game starts here, and the menu's "タイトルへ戻る" comes back here.
; (The load screen and the configuration screen open from the menu while playing: a right click,
; or the window's menu bar.)
; S1 is the play state: 0 = no story is being played (nothing can be saved here).
!S1=0
; SAVECTRL 1: the menu's セーブ is greyed here, ロード stays open. The story sets it back to 0.
@SAVECTRL 1
; Music 1 (music/BGM01) plays.
@MUSIC 1
; ":TOP" is a label: a place in this script that "@GO TOP" jumps to.
:TOP
; V2 counts how often the title was shown (a variable of the story, as V1 is).
!V2=V2+1
; The title picture, shown with transition 1 (a quick fade).
@BG TITLE_BG,1
; A click map: the picture TITLE_BG with clickable places, named "TITLE" in _MAP.S.
; Each "<" line below is one place, in the order _MAP.S lists them; a click runs its lines.
@CLICKMAP TITLE
{
<はじめから
; A new story: the music fades out (speed 20), GAMEINIT clears the story's variables.
@MUSIC -20
@GAMEINIT
; JMP goes on in another script: STORY.S.
@JMP STORY
<つづきから
; LOAD 255 loads the newest save. When there is none yet, the script simply goes on here.
@LOAD 255
@GO TOP
<終了
; Asks "quit?"; on いいえ the script goes on here.
@EXITGAME
@GO TOP
}
)TOVA"},
      {"scripts/STORY.S", R"TOVA(; The story. Lines without "@", "!", ">", "<" or ";" are the text the player reads.
; S1 = 1: a story is being played, so saving, loading and the backlog work.
!S1=1
; SAVECTRL 0 allows saving and loading (the menu bar's セーブ and ロード).
@SAVECTRL 0
; The chapter title that save slots show.
@TITLE 第一話　はじまりの部屋
; The background BG_ROOM with transition 1; characters A and B (from _sprset.S) on stage.
@BG BG_ROOM,1
@SPR #A,#B
; Music 1 plays again, from the start.
@MUSIC 1
; A page of narration: no speaker.
やわらかな光が差しこむ部屋で、ふたりは向かい合っていた。
; ">$0" makes name 0 (陽向) the speaker of the next page.
>$0
; Her face shows in the window (mode 4: beside the text).
@FACE FACE_A,4
; CV plays a voice: voice/V_A001. The backlog's ♪ plays it again.
@CV V_A001
「はじめまして。ここから物語が始まるよ」
; The next speaker: name 1 (紬), with his face.
>$1
@FACE FACE_B,4
; SE plays a sound effect: effect/SE_CHIME.
@SE SE_CHIME
「さて、どちらへ行こうか？」
; No face while the choice shows.
@FACE
; A choice: each "<" line is a button; the lines under it run when it is chosen.
@SELECT
{
<海へ行く
; V1 is a variable of this story: it remembers the answer (1 = the sea).
!V1=1
>$0
@FACE FACE_A,4
「潮の香りがするね」
<山へ行く
; V1 = 2: the mountains.
!V1=2
>$1
@FACE FACE_B,4
「空気がおいしいな」
}
; Both answers come here. IF runs the rest of its line only when the condition holds:
; on the mountains (V1 = 2), GO jumps to the label ":MOUNTAIN" of this script.
@FACE
@IF V1 = 2 @GO MOUNTAIN
海辺の道を、ふたりは波の音を聞きながら歩いた。
; GO jumps over the mountain's page to ":ENDING".
@GO ENDING
:MOUNTAIN
山の上から、ふたりは遠くの町を見下ろした。
:ENDING
; The characters leave with transition 1.
@CLRS 1
こうして、ふたりの一日は終わった。
; The music fades out; GAMECLR marks the game as cleared (the global flag E999) and saves that.
@MUSIC -20
@GAMECLR
; Back to the title screen.
@JMP stitle
)TOVA"},
      {"scripts/_MAP.S", R"TOVA(#RULE_MAP_OLD
; The click maps. ":" and the map's name; "GRA:" the picture and its lit look; then one line
; per "<" case of the CLICKMAP block, in order: "0" (the lit look goes at once when the pointer
; leaves; "*" fades it), then the place x1, y1, x2, y2 on the 1280 x 720 screen.
:TITLE
GRA:TITLE_BG,TITLE_HI
0,900,300,1180,356
0,900,372,1180,428
0,900,444,1180,500
)TOVA"},
      {"scripts/_DEF.S", R"TOVA(; Global defines, read before every script (this first line is not read).
; A define is "#NAME VALUE": its first blank separates the name from the value.
; Here "@PAUSE" in a script means "@SLEEP 1000", a wait of one second.
#PAUSE @SLEEP 1000
)TOVA"},
      {"scripts/_sprset.S", R"TOVA(#RULE_SPR2
; Character definitions: "#" and a name, then the pictures, each "name" or "name,x,y".
; "@SPR #A" puts character A on stage.
#A
CHR_A
#B
CHR_B
; "#END" ends the list.
#END
)TOVA"},
      {"scripts/_bgset.S", R"TOVA(#RULE_BG2
; Backgrounds put together from parts: "#" and a name, a base picture and up to four parts at
; x, y. "@BG #ROOM_LAMP,1" shows the room with the lamp.
#ROOM_LAMP
BG_ROOM
LAMP,900,120
#END
)TOVA"},
      {"scripts/_sys_mes.S", R"TOVA(; The system's own texts in the game's words: a key, a comma, the text.
; The questions of the panel:
CONFIRM_EXIT,ゲームを終了しますか？
CONFIRM_TITLE,タイトルに戻りますか？
; The names of the configuration items ("CONFIG_" and the item's number in config.txt), for a
; reader that says aloud what the pointer or the focus is on. They are the words on the screen.
CONFIG_0,画面：ウィンドウ
CONFIG_1,画面：全画面
CONFIG_11,スキップ：既読のみ
CONFIG_13,スキップ：すべて
CONFIG_23,全体の音量
CONFIG_24,音楽の音量
CONFIG_25,音声の音量
CONFIG_26,効果音の音量
CONFIG_29,ウィンドウの濃さ
CONFIG_81,文字の速さ
CONFIG_71,オートの速さ
CONFIG_66,初期設定に戻す
CONFIG_67,タイトルへ戻る
CONFIG_64,ＯＫ
CONFIG_65,キャンセル
)TOVA"},
  };
  // Every caller gets this one const vector by reference. It has nine entries, with paths relative
  // to the game source folder and the scripts under scripts/.
  return files;
}

}  // namespace tova::tool::new_game

#include "tools/new_game/template.h"

namespace tova::tool::new_game {

// Texts in UTF-8; the compiler and the configuration encoder take them as they are.
const std::vector<TemplateFile>& TemplateFiles() {
  static const std::vector<TemplateFile> files = {
      {"config.txt", R"TOVA(# Engine configuration of the game, in text form; "tova-tool build" encodes it into _CONFIG.TVA.
# Fields left out are zero. "tova-tool config decode" on a built _CONFIG.TVA lists every field.

# Header
game_name = my game
window_title = my game
registry_key = my-game
registry_section = game
default_name.1 = 陽向
default_name.2 = 紬
default_name.3 = 蒼
default_name.4 = 湊

# Screen, fonts and text options
screen_size = 3                 # 1280 x 720
font_kind = 1                   # gothic
prefer_ui_font = 0
font_size = 28
indent_wrapped_lines = 1
auto_layout = 0
message_pause_mode = 0
centre_speaker_name = 1
speaker_bracket_mode = 0
window_sizing = 2               # the window may only grow

# Message window: a 1280 x 220 strip at the bottom of the screen.
normal_window.pitch = 30, 40            # a full-width character is 30 pixels, a line 40
normal_window.chars_lines = 34, 4
normal_window.picture_size = 1280, 220
normal_window.position = 0, 500
normal_window.text_area = 1020, 160
normal_window.text_offset = 130, 40

# Characters stand on the bottom edge of the screen.
character_anchor_mode = 0
hang_percent = 0
baseline_percent = 100
face.anchor = 0, 0
face.base = 8, 24
face.narrow_text = 1

# The full-screen window mode covers the picture with a dark layer.
full_screen_window.pitch = 30, 44
full_screen_window.chars_lines = 36, 13
full_screen_window.text_area = 1080, 572
full_screen_window.text_offset = 100, 74

# Click-wait icon, name plate
click_wait.frames = 8
click_wait.ticks = 6
click_wait.position = 1180, 168
name_plate.no_picture = 0
name_plate.offset = 100, -44
name_plate.text_size = 240, 40
name_plate.text_offset = 20, 6
quick_buttons.zoom_limit = 20
quick_buttons.on_screen = 0

# Character positions in percent of the screen width: one, two, three, four and five on stage.
positions.mode = 1
positions = 50, 33, 67, 25, 50, 75, 20, 40, 60, 80, 17, 33, 50, 67, 83

# Sound
loop_effect_follows_effect = 1
volumes = 230, 200, 220, 200, 180       # master, music, voice, effect, loop effect
voice_volumes = 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220, 220

# Option defaults (the player's settings start from these)
option.window_opacity = 200
option.screen_state = 0                 # start in a window
option.right_click = 0                  # system menu
option.click_keeps_voice = 0
option.read_text_colour = 1
option.skip_after_choice = 0
option.wheel_opens_backlog = 1
option.sound_when_inactive = 0
option.window_tint = 0, 0, 0
option.auto_speed = 127
option.text_speed = 160
option.skip_kind = 0

# Text colours 0xRRGGBB: message text, already-read text, choice, choice under the pointer (dark on the
# light hover button), log-window lines, rewind text, two more for the system screens.
text_colours = 0xFFFFFF, 0xB0C8FF, 0xFFE8A0, 0x202020, 0xFFFFFF, 0xFFD060, 0xC0FFC0, 0xFFC0C0

# Choices: centre y, left x (0: filled in on the first choice).
choice_layout = 0, 0
choice_options = 0, 0
)TOVA"},
      {"scripts/_start.S", R"TOVA(; The first script of the game: the engine starts here.
;   @BG picture,transition     background      @SPR a,b        characters on stage
;   >$0  speaker (name 0)      @FACE picture,4 face in the window
;   @SELECT { <case ... }      a choice        @GAMECLR        the story is over
;   text lines are messages; a page ends where the next command begins.
!S1=1
@BG BG_ROOM,1
@SPR #A,#B
>$0
@FACE FACE_A,4
「はじめまして。ここから物語が始まるよ」
>$1
@FACE FACE_B,4
「さて、どちらへ行こうか？」
@FACE
@SELECT
{
<海へ行く
!V1=1
>$0
@FACE FACE_A,4
「潮の香りがするね」
<山へ行く
!V1=2
>$1
@FACE FACE_B,4
「空気がおいしいな」
}
@FACE
@CLRS 1
こうして、ふたりの一日は終わった。
@GAMECLR
@JMP _start
)TOVA"},
      {"scripts/_DEF.S", R"TOVA(; Global defines, read before every script (this first line is not read).
; A define is "#NAME VALUE": its first blank separates the name from the value.
#PAUSE @SLEEP 1000
)TOVA"},
      {"scripts/_sprset.S", R"TOVA(#RULE_SPR2
; Character definitions: "#" and a name, then the pictures, each "name" or "name,x,y".
#A
CHR_A
#B
CHR_B
#END
)TOVA"},
      {"scripts/_bgset.S", R"TOVA(#RULE_BG2
; Composite backgrounds: "#" and a name, a base picture and up to four parts at x, y.
#ROOM_LAMP
BG_ROOM
LAMP,900,120
#END
)TOVA"},
  };
  return files;
}

}  // namespace tova::tool::new_game

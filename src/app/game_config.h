// The engine configuration record: everything "_CONFIG.TVA" fixes for the game, the values
// derived from it at start-up, and the per-user values read beside it. LoadSettings fills it
// once; afterwards it is read-only. The byte layout of the file lives only in the field table
// (app/config_fields.cpp); code elsewhere names the fields below.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace tova {

constexpr int kConfigFileSize = 4096;

struct ConfigPoint {
  int x = 0;
  int y = 0;
};

struct ConfigSize {
  int width = 0;
  int height = 0;
};

// Four values of a screen rectangle; the configuration and save screens read them as corners
// (x2 and y2 exclusive). A rectangle counts as present only when all four are above 0.
struct ConfigRect {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  bool Present() const { return x1 > 0 && y1 > 0 && x2 > 0 && y2 > 0; }
};

// Text layout of the message window in one window mode (seeds S186..S193 in the normal mode).
struct TextLayout {
  ConfigPoint pitch;       // character pitch x, line pitch y
  int charsPerLine = 0;    // full-width characters
  int lines = 0;
  ConfigSize textArea;
  ConfigPoint textOffset;  // of the text area inside the window
};

// Save and load screen.
struct SaveScreenLayout {
  ConfigSize slotSize;
  ConfigPoint firstSlot;
  ConfigPoint slotStep;
  ConfigPoint textOrigin;         // default text origin inside a slot
  ConfigSize tabSize;             // page tabs
  ConfigPoint firstTab;
  ConfigPoint tabStep;
  int thumbnailPerSlot = 0;       // 0 = one preview of the hovered slot
  ConfigSize thumbnailSize;       // also the thumbnail size of the slot files
  ConfigPoint thumbnailPosition;
  ConfigRect backButton;
  ConfigRect deleteButton;
  int columns = 0;                // slots per page; 0 in the file becomes 2 at load
  int rows = 0;                   // 0 in the file becomes 5 at load
  int pages = 0;                  // 0 means 10
  int autoSavePage = 0;           // 1-based, 0 = none
  int quickSavePage = 0;          // 1-based, 0 = none
  int columnsFirst = 0;           // slots run down columns first
  int titleLength = 0;            // title line length in bytes, 0 = no limit
  int titlePitch = 0;             // title line pitch, 0 means 21
  ConfigRect copyButton;          // x1 = 0 hides it
  ConfigRect moveButton;          // x1 = 0 hides it
  ConfigRect previousPageButton;  // x1 = 0 hides both page buttons
  ConfigRect nextPageButton;
  ConfigRect saveModeButton;      // x1 = 0 hides it
  ConfigRect loadModeButton;      // x1 = 0 hides it
  ConfigPoint titleText;          // both 0: the default origin
  ConfigPoint dateText;           // both 0: origin + (0, 21)
  ConfigPoint timeText;           // both 0: origin + (0, 42)
  int titleTextSize = 0;          // 0 = the default font
  int dateTextSize = 0;           // date and time; 0 = the default font
  ConfigPoint latestMarker;       // offset of the latest-slot marker
};

// Backlog (log window) screen.
struct BacklogLayout {
  ConfigPoint bar;                // scroll bar x, y
  int thumbTravelStart = 0;       // from bar y
  int thumbTravelLength = 0;
  int thumbX = 0;                 // thumb x offset
  int upButtonY = 0;              // from bar y
  int downButtonY = 0;            // from bar y
  int buttonX = 0;                // from bar x
  ConfigSize textArea;
  ConfigPoint textPosition;
  int linePitch = 0;
  int voiceIconX = 0;
  int entryGap = 0;               // blank lines between entries
};

// Arrow buttons of the configuration screen's sliders, relative to the slider's corner.
struct ArrowLayout {
  ConfigPoint left;
  ConfigPoint right;
  ConfigSize size;
};

// Configuration screen.
struct ConfigScreenLayout {
  static constexpr int kControls = 89;
  // Rectangles by control number 0..88. Controls 32..47 are present only with a non-empty
  // label; controls 48 + 4g .. 51 + 4g only when group g's switch is not 0.
  ConfigRect rects[kControls];
  std::string labels[16];         // controls 32..47, upper-cased at load
  int groupSwitch[4] = {};        // the selector's script variable number, 0 = group absent
  ArrowLayout arrows;             // the sliders' arrows
  // The optional per-character block, present when `extended` is not 0.
  int extended = 0;
  ArrowLayout extendedArrows;     // arrow size in bytes
  ConfigSize extendedSlider;      // the slider's size from its position
  ConfigPoint extendedButtonOffset;  // second rectangle (test button) from the position
  ConfigSize extendedButtonSize;
  bool extendedButtonOn = false;  // derived: the low byte of the button's x offset is not 0
  std::string extendedLabels[32]; // upper-cased at load; an item is present with a label only
  ConfigPoint extendedPositions[32];
};

struct GameConfig {
  // Header and global values.
  std::string gameName;
  std::string windowTitle;
  std::string registryKeyName;        // as in the file; empty = the game name
  std::string registrySectionName;    // as in the file; empty = the window title
  std::string defaultNames[4];        // default character names 1..4
  int musicLoopStart[32] = {};        // loop start of music 1..32
  ConfigSize customScreenSize;        // used when screenSizePreset is 4 or more
  int fontKind = 0;                   // 0 = "ＭＳ 明朝", 1 = "ＭＳ ゴシック"
  int preferUiFont = 0;               // nonzero = "メイリオ" when installed
  int fontSize = 0;                   // message font size in points before "FONT_ADJ"
  int screenSizePreset = 0;           // 0 640x480, 1 800x600, 2 1024x768, 3 1280x720, 4+ custom
  int indentWrappedLines = 0;
  int autoLayout = 0;                 // auto-layout option of the message window
  int messagePauseMode = 0;
  int centreSpeakerName = 0;
  int speakerBracketMode = 0;
  int windowSizing = 0;               // 0 free, 1 fixed size, 2 enlarge only

  // Message window.
  TextLayout normalText;
  ConfigSize windowPictureSize;       // normal window
  ConfigPoint windowPosition;         // normal window (S184, S185)
  TextLayout fullScreenText;          // full-screen window mode
  int characterAnchorMode = 0;
  int hangPercent = 0;
  int baselinePercent = 0;            // character baseline, percent of the screen height
  int faceAnchorX = 0;                // 0 left, 1 centre, 2 right
  int faceAnchorY = 0;
  ConfigPoint faceBase;               // signed bytes
  int faceNarrowText = 0;
  int clickWaitFrames = 0;            // 0 = no click-wait icon
  int clickWaitTicks = 0;             // frames per animation frame
  ConfigPoint clickWaitPosition;      // from the window
  int noNamePlate = 0;                // only the name text is drawn
  ConfigPoint namePlateOffset;        // from the window (S194, S195)
  ConfigSize nameTextSize;
  ConfigPoint nameTextOffset;         // from the name plate
  int quickButtonZoomLimit = 0;       // 0..255
  int quickButtonsOnScreen = 0;       // nonzero = screen coordinates, 0 = relative to the window
  ConfigPoint quickButtons[16];

  // Character line-up positions. positionMode 0: built-in positions; 1: percentages of the
  // screen width (converted to pixels at load); other: pixels.
  int positionMode = 0;
  int positions[15] = {};

  // Sound.
  int loopEffectFollowsEffect = 0;
  int defaultVolumes[5] = {};         // master, music, voice, effect, loop effect
  int voiceVolumes[32] = {};          // default per-character voice volumes 1..32

  // Option defaults (they seed the G variables; the global save file replaces them).
  int defaultWindowOpacity = 0;       // G67
  int defaultScreenState = 0;         // "CFG_SCR" default
  int rightClickAction = 0;           // G66
  int clickKeepsVoice = 0;            // G63
  int readTextColour = 0;             // G54
  int skipAfterChoice = 0;            // G55
  int wheelOpensBacklog = 0;          // G56
  int soundWhenInactive = 0;          // G57 and the "SOUND_GLOBAL" default
  int windowTint[3] = {};             // G48, G47, G46
  int autoSpeed = 0;                  // G69; 0 in the file becomes 127 at load
  int textSpeed = 0;                  // G58; 0 in the file becomes 100 at load
  int skipKind = 0;                   // G65

  // Text colours 0..7 as 0xRRGGBB in the file, 0xFFRRGGBB after load. Colour 0 = 0 in the file
  // selects the built-in colours.
  uint32_t textColours[8] = {};
  int keyDisable[6] = {};             // 0 W, 1 S and L, 2 A, 3 R, 4 Up/Down, 5 Page Up/Down

  // System screens and choices.
  int panelLayout[7] = {};            // system panel button offsets (0..3), choice values, text top (6)
  int choiceLayout[2] = {};
  int choiceOptions[2] = {};
  SaveScreenLayout saveScreen;
  BacklogLayout backlog;
  ConfigScreenLayout configScreen;

  // The file as read (zero-padded), for fields no table names yet.
  std::array<uint8_t, kConfigFileSize> raw{};

  // Derived at load.
  int screenWidth = 640;
  int screenHeight = 480;
  int baselinePixels = 0;
  int messageFontSize = 0;            // fontSize after "FONT_ADJ"
  std::string registryKey;            // "Software\" + key name (or the game name)
  std::string registrySection;        // section name (or the window title)

  // Per-user values read at start-up.
  int startScreenState = 0;           // "CFG_SCR": 0 window, 1 full screen, 2 maximised
  std::string names[4];               // current character names ("NAME1".."NAME4")
  int namesChanged = 0;               // a current name differs from its default
  int fsX = 0;                        // "FS_X", "FS_Y": full-screen display size, 0 = automatic
  int fsY = 0;
  int fontPrimitive = 0;              // "FONT_PRIMITIVE"
  std::string fontName;               // "FONT_NAME", empty = chosen at start-up
  int fontAdjust = 0;                 // "FONT_ADJ": 0 as configured, 1 larger, 2 smaller
};

}  // namespace tova

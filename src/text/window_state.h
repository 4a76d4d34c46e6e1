// The state of the message window: its pictures, layout mode, fade, face, name plate, quick
// buttons, click-wait icon and the panic picture.
#pragma once
#include <string>

namespace tova {

// A picture the window keeps: the soft image it was made from (owned here unless noted) and the
// graphic drawn from it, so that the graphic can be remade after the display is lost.
struct WindowPicture {
  int image = -1;
  int graphic = -1;
  int width = 0;
  int height = 0;
  bool Loaded() const { return image >= 0; }
};

// Quick button states.
constexpr int kButtonAbsent = -1;
constexpr int kButtonNormal = 0;
constexpr int kButtonHover = 1;
constexpr int kButtonActive = 2;
constexpr int kQuickButtons = 16;

struct QuickButton {
  int state = kButtonAbsent;
  WindowPicture faces[3];  // A normal, B hover, C active
  int zoom = 0;            // hover zoom in percent above 100
};

// The backlog parts loaded with the window: bar, thumb, up and down buttons, voice icons.
constexpr int kBacklogParts = 8;

// Window fade levels.
constexpr int kWindowLevelShown = 0xFFFF;

struct WindowState {
  WindowPicture window;      // "sys_tw", tinted, or the CHG_TW picture in mode 2
  WindowPicture window2;     // "sys_tw2"
  WindowPicture faceFrame;   // "sys_tw_face"
  WindowPicture namePlate;   // "sys_np"
  WindowPicture clickWait;   // "sys_clickw" strip
  WindowPicture winParts;    // "win_parts"
  WindowPicture choiceButton;       // "sys_sel", or the default button built from "win_parts"
  WindowPicture choiceButtonHover;  // "sys_sel2"
  WindowPicture backlogParts[kBacklogParts];
  std::string customWindowName;     // picture named by CHG_TW
  int width = 0;                    // window picture size
  int height = 0;
  int backlogPitchX = 0;            // pitch copies for the backlog
  int backlogPitchY = 0;

  // The text layer: the page drawn into one picture for the history view.
  WindowPicture textLayer;

  // Fade: level 0..0xFFFF; S14 says whether the window counts as shown.
  int level = 0;
  int steps = 0;
  int delta = 0;
  int target = 0;

  // Face beside the text.
  std::string faceName;
  WindowPicture faceBase;  // soft images belong to the picture cache
  WindowPicture facePart;
  std::string faceBasePicture;  // the pictures' names: the cache may reuse the handles above,
  std::string facePartPicture;  // so the thumbnail fetches them again by name
  int faceX = 0;
  int faceY = 0;
  int partDx = 0;
  int partDy = 0;
  int faceShown = 0;       // 0 none, 1 base, 2 base and part
  int faceWidth = 0;       // FW: text shift while a face is shown with the narrow-text option

  // Name plate.
  std::string name;
  int nameFlag = 0;        // 0 none, 1 shown, 2 shown until the next line starts
  WindowPicture nameText;

  // Quick buttons.
  QuickButton buttons[kQuickButtons];
  int hoveredButton = 0;   // 1..16, 0 none
  int skipAll = 0;         // skip unread text too (the skip button's second state)

  // Click-wait icon.
  int clickFrameWidth = 0;
  int clickFrame = 0;
  int clickTick = 0;

  // Panic screen picture ("PANIC.BMP").
  WindowPicture panic;
};

}  // namespace tova

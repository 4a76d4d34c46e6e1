// Screens as objects: every system screen (backlog, configuration, save and load, dictionary ...),
// every full-screen game mode (choice, click map, map screen, viewer, staff roll) and the two
// overlays (the confirmation panel and the system menu) is one Screen. The dispatcher, the input
// router, the frame composition, the graphics rebuild and ResetPresentation ask the engine's
// ScreenTable for the screen of the current systemScreen / gameMode instead of switching on it.
// A screen that is not built is absent (null) in the table.
#pragma once
#include <array>
#include <memory>

namespace tova {

struct Engine;

// Where a screen stands in the frame's composition.
enum class ScreenLayer {
  kOverScene,       // drawn over the scene and the message window (choices, most system screens)
  kInsteadOfScene,  // drawn in place of the scene; system screens and overlays still come above
                    // (click map, map screen, viewer)
  kWholeFrame,      // the whole frame, nothing above it (panic picture, staff roll)
};

class Screen {
 public:
  virtual ~Screen() = default;

  // The screen's name in reports ("save and load", "choice" ...).
  virtual const char* Name() const = 0;

  // Opens the screen from a key, a menu item, a button or a command (through OpenSystemScreen /
  // OpenOverlay): sets systemScreen (or dialogActive) and prepares what it shows. The variant
  // picks a form where a screen has several (save or load; the panel's kind). The modes the
  // script opens with arguments (choices, click maps) open through their own operations.
  virtual void Open(Engine&, int /*variant*/) {}

  // Ends the screen and returns the engine to what was under it: called by ResetPresentation and
  // by whoever ends the screen early.
  virtual void Close(Engine&) {}

  // Overlays only: true while the overlay is open (drawn and first to see input).
  virtual bool Showing(Engine&) { return false; }

  // One frame of the screen's own work, when the screen owns the frame.
  virtual void Frame(Engine&) {}

  // Input. Each returns true when the screen took the event, which ends its routing.
  virtual bool Press(Engine&, int /*buttons*/) { return true; }    // newly pressed mouse buttons
  virtual bool Release(Engine&, int /*buttons*/) { return false; } // newly released mouse buttons
  virtual bool Hover(Engine&) { return true; }                     // the mouse moved
  virtual bool Wheel(Engine&, int /*notches*/) { return false; }   // + away from the player
  virtual bool Key(Engine&, int /*key*/) { return false; }         // a key code of platform/keymap.h

  // Draws the screen into the back buffer during the frame's composition, at its layer.
  virtual ScreenLayer Layer() const { return ScreenLayer::kOverScene; }
  virtual void Draw(Engine&) {}
  // Blends the screen's CPU form onto a soft image (save thumbnails); most screens draw nothing.
  virtual void BlendOnto(Engine&, int /*image*/) {}
  // Remakes the screen's graphics from its soft images (after a device loss, MEMCLR, a jump).
  virtual void RebuildGraphics(Engine&) {}
};

// Overlays: drawn above every screen and mode, and first to see input while open.
constexpr int kOverlayPanel = 0;       // the confirmation panel (dialogActive)
constexpr int kOverlaySystemMenu = 1;  // the pop-up or top-bar system menu
constexpr int kOverlayCount = 2;

constexpr int kSystemScreenCount = 8;  // systemScreen values 0..7
constexpr int kGameModeCount = 8;      // gameMode values 0..7

struct ScreenTable {
  std::array<std::unique_ptr<Screen>, kSystemScreenCount> systemScreens;  // by systemScreen
  std::array<std::unique_ptr<Screen>, kGameModeCount> modes;              // by gameMode
  std::array<std::unique_ptr<Screen>, kOverlayCount> overlays;            // by kOverlay...
};

// The screen of a systemScreen / gameMode value, or null when none is built for it.
Screen* SystemScreenOf(Engine& engine, int systemScreen);
Screen* ModeScreenOf(Engine& engine, int gameMode);
Screen* Overlay(Engine& engine, int overlay);

// The variants of the save and load screen.
constexpr int kOpenSave = 0;
constexpr int kOpenLoad = 1;

// The kinds of the confirmation panel (its variant, and the value of dialogActive while open).
constexpr int kPanelName = 1;             // name entry
constexpr int kPanelExit = 2;             // quit the game?
constexpr int kPanelTitle = 3;            // return to the title?
constexpr int kPanelOverwriteSave = 4;    // overwrite a save?
constexpr int kPanelDelete = 5;           // delete a save?
constexpr int kPanelSaved = 6;            // "saved" notice, closes itself
constexpr int kPanelLoad = 7;             // load?
constexpr int kPanelEndRecollection = 8;  // end the recollection?
constexpr int kPanelOverwriteCopy = 9;    // overwrite with a copy?
constexpr int kPanelCantSave = 10;        // "no saves on this page" notice

// Opens a system screen or an overlay through its Open; a screen that is not built writes one
// script-log report and nothing opens (false).
bool OpenSystemScreen(Engine& engine, int systemScreen, int variant = 0);
bool OpenOverlay(Engine& engine, int overlay, int variant = 0);
// True while the overlay is built and open.
bool OverlayShowing(Engine& engine, int overlay);

// Makes every screen the engine ships (app/screen_table.cpp: one line per screen).
void InstallScreens(Engine& engine);

// A screen a script or key asked for that is not built: one script-log report, nothing else.
void ReportScreenMissing(Engine& engine, const char* what);

}  // namespace tova

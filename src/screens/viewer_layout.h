// The layout of one view of the viewer, read from the "_VIEW" data script each time the viewer
// opens: the item slots, the buttons, the page images and the items of every page.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace tova {

constexpr int kViewSlots = 50;        // item slots 1..50 on every page
constexpr int kViewPageButtons = 40;  // page buttons P1..P40
constexpr int kViewSwitches = 10;     // view-switch buttons M0..M9
constexpr int kViewCharacters = 40;   // character viewer: characters
constexpr int kViewLooks = 30;        // character viewer: backgrounds, bodies, faces

// The view types.
constexpr int kViewGallery = 0;
constexpr int kViewScenes = 1;
constexpr int kViewList = 2;
constexpr int kViewMusic = 3;
constexpr int kViewCharacter = 4;

// The buttons of a view, by hover code 51..56.
enum ViewButton { kButtonNext, kButtonPrev, kButtonExit, kButtonPause, kButtonPlay, kButtonHide, kViewButtonCount };

struct ViewRect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool set = false;
  bool Contains(int x, int y) const { return set && x >= x1 && x < x2 && y >= y1 && y < y2; }
};

struct ViewPoint {
  int x = 0, y = 0;
  bool set = false;
};

// A picture name with a label (character viewer rows).
struct NamedLook {
  std::string name;
  std::string label;
};

struct ViewPage {
  std::string base, frame, extra;  // the page's own images ("GRA" in the page); empty: the view's
  std::array<std::vector<std::string>, kViewSlots + 1> items;  // by slot 1..50: the value fields
  std::vector<NamedLook> bodies, faces;  // character viewer
};

struct ViewLayout {
  bool found = false;
  int type = kViewGallery;
  std::array<ViewPoint, kViewSlots + 1> slots;  // by slot number 1..50
  std::string base, frame, extra;               // default page images
  std::vector<NamedLook> backgrounds;           // character viewer: "GRA" pairs
  std::vector<NamedLook> characters;            // character viewer: "CHARA" pairs
  int selX[4] = {};                             // left arrow x, label x, right arrow x, arrow width
  int selY[2] = {};                             // first row y, row height
  std::string plate, plate2;
  bool hasPlate2 = false;
  std::string playing;  // music room: drawn on the slot of the piece that plays ("PLAYING")
  int music = 0;
  int thumbWidth = 0, thumbHeight = 0;
  std::array<ViewRect, kViewButtonCount> buttons;
  ViewPoint caption;
  std::string perNum;
  ViewPoint perPos, perMPos;
  bool loop = false;
  bool fadeAtOnce = false;  // "FADETYPE" 1
  std::array<ViewRect, kViewPageButtons> pageButtons;
  std::array<ViewRect, kViewSwitches> switches;  // from the common section (":VIEW_0")
  std::vector<ViewPage> pages;
};

// Reads view n (its section ":VIEW_n") and the common view-switch buttons from the texts of the
// "_VIEW" string table. `found` is false when the view has no section.
ViewLayout ReadViewLayout(const std::vector<std::string>& texts, int view);

}  // namespace tova

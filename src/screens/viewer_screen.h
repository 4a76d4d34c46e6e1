// The viewer (game mode 5): picture galleries, the scene recollection list, display-only lists,
// the music room and the character viewer, laid out by the "_VIEW" data script. VIEWER n opens
// view n; the exit button or a right click returns to the calling script with saving and
// loading switched off until the script changes SAVECTRL. A recollection plays its scene as the
// story in play context 2 and comes back to the list when the scene ends.
#pragma once
#include <array>
#include <string>

#include "app/screen.h"
#include "screens/viewer_catalogue.h"
#include "screens/viewer_display.h"
#include "screens/viewer_items.h"
#include "screens/viewer_layout.h"
#include "script/interpreter.h"
#include "text/window_state.h"

namespace tova {

struct FocusList;

// Hover codes besides the item slots 1..50.
constexpr int kHoverButtons = 51;      // 51..56: next, previous, exit, pause, play, hide
constexpr int kHoverSwitches = 60;     // 60..69: views 0..9
constexpr int kHoverPages = 70;        // 70..109: pages 0..39
constexpr int kHoverArrows = 110;      // 110..117: character viewer row arrows
constexpr int kHoverCodes = 118;
constexpr int kViewerFadeFrames = 16;

class ViewerScreen : public Screen {
 public:
  const char* Name() const override { return "viewer"; }
  void Close(Engine& engine) override;
  void Frame(Engine& engine) override;
  bool Press(Engine& engine, int buttons) override;
  bool Hover(Engine& engine) override;
  // The keyboard focus's items (app/focus.h).
  void FocusItems(Engine& engine, FocusList& list);
  bool Wheel(Engine&, int) override { return true; }  // the wheel does nothing here
  ScreenLayer Layer() const override { return ScreenLayer::kInsteadOfScene; }
  void Draw(Engine& engine) override;
  void RebuildGraphics(Engine& engine) override;

  // Start-up: reads the catalogue of unlockable pictures and scenes.
  void LoadCatalogue(Engine& engine);
  // A picture was shown in the game: its viewer flag is set.
  void MarkSeen(Engine& engine, const std::string& name);
  // Opens view n from the story (remembering where the story stands) or from a switch button.
  void OpenView(Engine& engine, int view);
  // The recollection's scene ended: back to the story position that opened the viewer and to
  // the same view.
  void EndRecollection(Engine& engine);

  // What tests look at.
  const ViewCatalogue& catalogue() const { return catalogue_; }
  const ViewLayout& layout() const { return layout_; }
  const ViewItems& items() const { return items_; }
  int page() const { return page_; }
  int hover() const { return hover_; }
  int track() const { return track_; }
  const std::array<int, 4>& looks() const { return look_; }  // character, body, face, background
  bool displayOpen() const { return display_.Open(); }
  const PictureDisplay& display() const { return display_; }

 private:
  void ShowPage(Engine& engine, int page);
  void ReleasePage(Engine& engine);
  void ReleaseAll(Engine& engine);
  void Leave(Engine& engine);
  int HitTest(const Engine& engine, int x, int y) const;
  std::string FocusWords(Engine& engine, int code) const;
  void SetHover(Engine& engine, int code);
  void Click(Engine& engine, int code);
  void ClickItem(Engine& engine, int slot);
  void StartRecollection(Engine& engine, const std::vector<std::string>& fields);
  int TrackOf(int slot) const;  // the music number of the current page's slot
  void PlayTrack(Engine& engine, int number);
  void StepTrack(Engine& engine, int delta);
  void PlayButton(Engine& engine);
  void PauseButton(Engine& engine);
  void StepCharacter(Engine& engine, int row, int delta);
  void LoadCharacterLooks(Engine& engine);
  void RenderCaption(Engine& engine, int slot);
  ViewRect SlotRect(int slot) const;
  ViewRect HoverRect(int code) const;
  const std::string& FrameName() const;
  void DrawCounter(Engine& engine);
  void DrawNumber(Engine& engine, int value, int digits, bool blankLeading, ViewPoint at);
  void DrawHighlight(Engine& engine, int code, int opacity);
  void DrawCharacterViewer(Engine& engine);

  ViewCatalogue catalogue_;
  int view_ = 0;
  ViewLayout layout_;
  ViewItems items_;
  int page_ = 0;
  int hover_ = 0;
  std::array<int, kHoverCodes> fade_{};  // frames left of a highlight fading out
  bool hidden_ = false;
  PictureDisplay display_;

  // The page's pictures.
  WindowPicture base_, frame_, extra_, plate_, plate2_, playing_, digits_, caption_;
  std::array<WindowPicture, kViewSlots + 1> thumbs_;
  int captionSlot_ = 0;

  // Where the story stood when the viewer opened.
  StoryPlace storyPlace_;
  bool returning_ = false;

  // Music room.
  int track_ = 0;

  // Character viewer: the chosen character, body, face and background, and its pictures.
  std::array<int, 4> look_{};
  WindowPicture lookBody_, lookFace_, lookBack_;
  std::array<WindowPicture, 5> rowPictures_, rowPicturesOn_;
  std::array<WindowPicture, 4> rowLabels_;
};

// The viewer of an engine (its game-mode screen), or null when none is built.
ViewerScreen* ViewerOf(Engine& engine);

}  // namespace tova

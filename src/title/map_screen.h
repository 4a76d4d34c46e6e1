// The map screen (game mode 4): a full-screen choice among three destinations a, b and c, each
// with a row of progress marks counting its visits. MAP opens it; a click on a destination holds
// the screen for a 48-frame fade, then the visit is counted, the choice is left in V204 and the
// story goes on.
#pragma once
#include "app/screen.h"
#include "script/record.h"
#include "text/window_state.h"

namespace tova {

struct FocusList;

class MapScreen : public Screen {
 public:
  const char* Name() const override { return "map screen"; }
  // Opens the screen; the script yields until the choice has faded out.
  void Open(Engine& engine, int variant) override;
  // Ends the screen at once (ResetPresentation): a visit is counted only after a choice.
  void Close(Engine& engine) override { End(engine); }
  bool Press(Engine& engine, int buttons) override;
  bool Hover(Engine& engine) override;
  // The keyboard focus's items (app/focus.h).
  void FocusItems(Engine& engine, FocusList& list);
  bool Wheel(Engine&, int) override { return true; }  // taken, and nothing happens
  ScreenLayer Layer() const override { return ScreenLayer::kInsteadOfScene; }
  // Draws the screen and runs the fade; the fade's end ends the screen.
  void Draw(Engine& engine) override;
  // The base with its destinations and marks, without hover: the thumbnail of a save made here.
  void BlendOnto(Engine& engine, int image) override;
  void RebuildGraphics(Engine& engine) override;

  void End(Engine& engine);

  int hovered() const { return hovered_; }
  int fadeCounter() const { return fadeCounter_; }

 private:
  enum Picture { kHoverA, kHoverB, kHoverC, kMilestone, kNewMilestone, kMark, kNewMark, kPictureCount };
  void BuildBase(Engine& engine);
  void ReleaseAll(Engine& engine);

  int hovered_ = 0;      // 0 none, 1..3
  int fadeCounter_ = 0;  // 0 while the screen waits for a choice
  WindowPicture base_;
  WindowPicture pictures_[kPictureCount];
};

// MAP: opens the map screen (its name operand is not used).
StepEnd HandleMap(Engine& engine, Record& rec);

}  // namespace tova

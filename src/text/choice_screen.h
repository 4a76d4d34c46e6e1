// The choice (game mode 2) as a screen: its buttons drawn over the scene, answered by a click.
#pragma once
#include "app/screen.h"

namespace tova {

struct FocusList;

class ChoiceScreen : public Screen {
 public:
  const char* Name() const override { return "choice"; }
  void Close(Engine& engine) override;
  bool Press(Engine& engine, int buttons) override;
  bool Hover(Engine& engine) override;
  // The keyboard focus's items (app/focus.h).
  void FocusItems(Engine& engine, FocusList& list);
  void Draw(Engine& engine) override;
  void BlendOnto(Engine& engine, int image) override;
  void RebuildGraphics(Engine& engine) override;
};

}  // namespace tova

// The click map (game mode 3) as a screen: a full-screen picture in place of the scene whose
// regions answer the CLICKMAP block.
#pragma once
#include "app/screen.h"

namespace tova {

struct FocusList;

class ClickMapScreen : public Screen {
 public:
  const char* Name() const override { return "click map"; }
  void Close(Engine& engine) override;
  bool Press(Engine& engine, int buttons) override;
  bool Hover(Engine& engine) override;
  // The keyboard focus's items (app/focus.h).
  void FocusItems(Engine& engine, FocusList& list);
  ScreenLayer Layer() const override { return ScreenLayer::kInsteadOfScene; }
  void Draw(Engine& engine) override;
  // The base picture with the object layers: the scene picture while the map is shown.
  void BlendOnto(Engine& engine, int image) override;
  void RebuildGraphics(Engine& engine) override;
};

}  // namespace tova

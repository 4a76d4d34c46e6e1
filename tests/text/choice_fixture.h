// An engine showing choices and click maps: the text fixture's platform and blank font, button
// pictures of known colours, an offered list set up as the interpreter leaves it, and a record of
// the interface sounds played.
#pragma once
#include <vector>

#include "text/choice.h"
#include "text/click_map.h"
#include "text/text_fixture.h"
#include "text/window_pictures.h"

namespace tova::test {

inline std::vector<int>& PlayedSounds() {
  static std::vector<int> sounds;
  return sounds;
}

struct ChoiceFixture : TextFixture {
  int pageClears = 0;

  void SetUp() override {
    TextFixture::SetUp();
    PlayedSounds().clear();
    engine->state.screenWidth = 640;
    engine->state.screenHeight = 480;
    engine->text.fontSet = BlankFontSet(255);
    engine->vars.s[32] = static_cast<int32_t>(0xFF0000FFu);  // normal text: blue
    engine->vars.s[33] = static_cast<int32_t>(0xFFFFFF00u);  // hovered text: yellow
    engine->inputCalls.playSystemSound = [](Engine&, int n) { PlayedSounds().push_back(n); };
    engine->calls.clearPage = [](Engine& e) { e.vars.v[99] += 1; };
    TestPictures()["SYS_SEL"] = SolidPicture(200, 40, 0, 0, 200);    // red
    TestPictures()["SYS_SEL2"] = SolidPicture(200, 40, 0, 200, 0);   // green
    engine->window.choiceButton = LoadWindowPicture(*engine, "SYS_SEL");
    engine->window.choiceButtonHover = LoadWindowPicture(*engine, "SYS_SEL2");
  }

  // The interpreter's hand-off: texts offered at block depth 1 with their targets.
  void Offer(const std::vector<std::string>& texts, int cancelTarget = 0) {
    ScriptState& script = engine->script;
    script.blockDepth = 1;
    script.blockExit[1] = 900;
    for (size_t i = 0; i < texts.size(); ++i) {
      script.choiceText[1][i] = texts[i];
      script.choiceTarget[1][i] = 100 * static_cast<int>(i + 1);
    }
    script.choiceCount[1] = static_cast<int>(texts.size());
    script.cancelTarget = cancelTarget;
  }

  void MoveTo(int x, int y) {
    engine->state.mouseX = x;
    engine->state.mouseY = y;
    HoverChoice(*engine);
  }

  uint32_t Position() const { return engine->script.slots[0].position; }
  int PageClears() const { return engine->vars.v[99]; }

  // The colour at a back-buffer point as 0xRRGGBB.
  uint32_t ScreenAt(int x, int y) {
    platform::Renderer& r = platform.renderer();
    const uint8_t* p = r.BackBufferPixels() + (static_cast<size_t>(y) * r.screenWidth() + x) * 4;
    return static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
  }
};

}  // namespace tova::test

// A small engine for the message text, window and input tests: a platform double whose input
// the test sets directly, a blank message font whose glyphs still get placed, and helpers to
// read back the page.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/engine.h"
#include "support/headless_engine.h"
#include "platform/platform.h"
#include "platform/sjis.h"
#include "text/message_text.h"
#include "text/font_set.h"
#include "archive/picture_buffer.h"
#include <cctype>

namespace tova::test {

class TestPlatform : public platform::Platform {
 public:
  platform::InputSnapshot input;  // what ReadInput hands out
  int wheel = 0;                  // taken (and cleared) by TakeWheel
  std::vector<std::string> dropped;
  bool active = true;
  double scale = 1.0;
  std::vector<double> scaleCalls;
  // Menu: item text -> enabled; chosen items are taken once.
  std::map<std::string, bool> menu;
  std::vector<std::string> chosen;

  bool Init(const platform::WindowSetup&) override { return true; }
  void End() override {}
  platform::Renderer& renderer() override { return renderer_; }
  void SetWindowTitle(const std::string&) override {}
  void SetWindowScale(double s) override {
    scale = s;
    scaleCalls.push_back(s);
  }
  double WindowScale() const override { return scale; }
  void SetResizePolicy(int) override {}
  // Every display mode asked for is reached.
  void SetScreenMode(platform::ScreenMode mode) override { mode_ = mode; }
  platform::ScreenMode GetScreenMode() const override { return mode_; }
  bool IsActive() const override { return active; }
  int LetterboxX() const override { return 0; }
  int LetterboxY() const override { return 0; }
  std::vector<std::string> TakeDroppedFiles() override { return std::exchange(dropped, {}); }
  void MenuAddItem(const std::string&, const std::string& text) override { menu.emplace(text, true); }
  void MenuDeleteItem(const std::string& text) override { menu.erase(text); }
  void MenuEnableItem(const std::string& text, bool enabled) override {
    if (menu.count(text)) menu[text] = enabled;
  }
  bool MenuTakeChosen(const std::string& text) override {
    for (auto it = chosen.begin(); it != chosen.end(); ++it) {
      if (*it == text) {
        chosen.erase(it);
        return true;
      }
    }
    return false;
  }
  void ReadInput(platform::InputSnapshot& out) override { out = input; }
  int TakeWheel() override { return std::exchange(wheel, 0); }
  int ProcessMessages() override { return 0; }
  void Present() override {}
  int64_t NowMs() override { return now += 1; }
  platform::LocalTime Now() override { return {}; }
  void SleepMs(int ms) override { now += ms; }
  int DesktopWidth() const override { return 1920; }
  int DesktopHeight() const override { return 1080; }
  int WorkAreaHeight() const override { return 1040; }
  int RefreshRateHz() const override { return 60; }
  int PixelsPerInch() const override { return 96; }
  std::vector<platform::DisplayMode> DisplayModes() const override { return {}; }
  void ShowMessageBox(const std::string&, const std::string&) override {}

  int64_t now = 0;

 private:
  platform::ScreenMode mode_ = platform::ScreenMode::Window;
  platform::Renderer renderer_{640, 480};
};

// A font set at the smallest size (13 x 21) whose every cell holds the same value: glyphs are
// placed and counted as with a real font without rendering the whole repertoire, and a solid
// set (255) shows where each one lands.
inline FontSet BlankFontSet(uint8_t value = 0) {
  FontSet set;
  set.cellWidth = 13;
  set.cellHeight = 21;
  set.faceName = "blank";
  set.image.assign(FontSetFileSize(13, 21), value);
  return set;
}

// Pictures the window loads, by name, instead of the archives.
inline std::map<std::string, PictureBuffer>& TestPictures() {
  static std::map<std::string, PictureBuffer> pictures;
  return pictures;
}

inline std::optional<PictureBuffer> LoadTestPicture(Engine&, const std::string& name) {
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  auto it = TestPictures().find(upper);
  if (it == TestPictures().end()) return std::nullopt;
  return it->second;
}

// An engine in story play with the normal message layout: 20 full-width characters per line,
// pitch 24 x 30, text colour white.
struct TextFixture : ::testing::Test {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  TestPlatform platform;

  void SetUp() override {
    TestPictures().clear();
    engine->platform = &platform;
    engine->scene.calls.loadPicture = LoadTestPicture;
    engine->state.gameMode = kModeStory;
    engine->text.fontSet = BlankFontSet();
    engine->text.speed = 0;
    Variables& v = engine->vars;
    v.s[1] = 1;                 // a game in progress
    v.s[14] = 1;                // window shown
    v.s[16] = 60;
    v.s[30] = 0xFFFFFFFF;
    v.s[188] = 480;
    v.s[189] = 120;
    v.s[190] = 20;
    v.s[191] = 4;
    v.s[192] = 24;
    v.s[193] = 30;
    v.g[67] = 255;
  }

  // Starts a line and lets it type out (a frame cap keeps a broken rule from looping).
  void Type(const std::string& text, int frames = 200) {
    StartLine(*engine, text, 0xFFFFFFFF);
    for (int i = 0; i < frames && engine->text.typingState != kTypingIdle; ++i) TickText(*engine);
  }

  // The page's glyphs: code and position in the text area.
  struct Placed {
    uint32_t code;
    int x, y;
  };
  std::vector<Placed> Glyphs() const {
    std::vector<Placed> out;
    const GlyphList& list = engine->text.glyphs;
    for (int i = 0; i < list.count; ++i) out.push_back({list.entries[i].code, list.entries[i].x, list.entries[i].y});
    return out;
  }
};

// Shift-JIS text from UTF-8 (test sources are UTF-8).
inline std::string Sjis(const std::string& utf8) {
  std::optional<std::string> sjis = platform::Utf8ToSjis(utf8);
  EXPECT_TRUE(sjis.has_value()) << utf8;
  return sjis.value_or("");
}

}  // namespace tova::test

// WEB: an http: or https: address is handed to the desktop (headless runs list it instead), the
// "//" after the scheme is part of the address, the window leaves full screen first, and any
// other address is not opened.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/engine.h"
#include "app/game_run.h"
#include "app/menu_texts.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/settings_store.h"
#include "support/patched_demo.h"

namespace tova::test {
namespace {

constexpr const char* kWeb =
    "@SLEEP 200\n"
    "@WEB http://example.com/tova?a=1 // the comment goes\n"
    "@WEB ftp://example.com/file\n"
    "@WEB file:///etc/passwd\n"
    "@WEB HTTPS://example.com/a b//cut\n"
    "@SLEEP 30000\n";

TEST(WebCommand, OnlyWebAddressesAreOpened) {
  PatchedDemo game{{"WEBCHECK", kWeb}};
  ASSERT_TRUE(game.ok());
  ProcessResult run = game.Play("0 drop /anywhere/WEBCHECK.S\n", 40);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "web=http://example.com/tova?a=1\nweb=HTTPS://example.com/ab\n");
}

void QuitAfter40(Engine& engine, void*) {
  if (engine.state.frameCount >= 40) engine.state.quitRequested = 1;
}

TEST(WebCommand, TheWindowLeavesFullScreenFirst) {
  PatchedDemo game{{"WEBCHECK", kWeb}};
  ASSERT_TRUE(game.ok());
  TempFolder work;
  const std::string cwd = platform::CurrentDirectory();
  ASSERT_TRUE(platform::ChangeDirectory(game.path()));
  platform::SettingsStore settings(work.File("settings"));
  platform::HeadlessPlatform headless;
  // The player maximises the window while the script sleeps.
  platform::InputEvent maximise;
  maximise.frame = 3;
  maximise.kind = platform::InputEventKind::Menu;
  maximise.text = menu_text::kMaximise;
  platform::InputEvent drop;
  drop.kind = platform::InputEventKind::Drop;
  drop.text = "/anywhere/WEBCHECK.S";
  headless.SetInputEvents({drop, maximise});
  bool fullBeforeWeb = false;
  headless.SetFrameObserver([&](int frame, const uint8_t*, int, int) {
    if (frame == 6) fullBeforeWeb = headless.window().mode != platform::ScreenMode::Window;
  });
  auto engine = std::make_unique<Engine>();
  AttachEngine(*engine, headless, settings, nullptr);
  RunGame(*engine, RunObserver{QuitAfter40, nullptr});
  EXPECT_TRUE(platform::ChangeDirectory(cwd));
  EXPECT_TRUE(fullBeforeWeb);
  EXPECT_EQ(headless.window().mode, platform::ScreenMode::Window);
  EXPECT_EQ(headless.webAddresses(), (std::vector<std::string>{"http://example.com/tova?a=1", "HTTPS://example.com/ab"}));
  EXPECT_TRUE(headless.eventNotes().empty()) << headless.eventNotes().front();
}

}  // namespace
}  // namespace tova::test

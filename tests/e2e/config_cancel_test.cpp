// The configuration screen's Cancel, played through "tova-tool play": the defaults button
// changes the settings at once, and Cancel puts back every one the screen opened with, the
// character voice volumes, the read-text colour, the window tint and the font's bold and size
// among them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/patched_demo.h"

namespace tova::test {
namespace {

struct Setting {
  int id;
  int value;  // set by the script; the demo's defaults differ
};
constexpr Setting kSettings[] = {
    {55010, 77},  // voice volume of character 1 (default 220)
    {55041, 66},  // of character 32
    {55046, 10},  // window tint (default 0, 0, 0)
    {55047, 20},
    {55048, 30},
    {55052, 1},   // bold
    {55053, 1},   // large
    {55054, 0},   // read text in its own colour (default on)
    {55067, 99},  // window opacity
};

TEST(ConfigCancel, CancelPutsBackEverySettingTheScreenOpenedWith) {
  std::string script = "!S1=1\n";
  for (const Setting& s : kSettings) script += "!G" + std::to_string(s.id - 55000) + "=" + std::to_string(s.value) + "\n";
  script += "@BG BG_MEADOW,0\n@SLEEP 30000\n";
  PatchedDemo game{{"SETTINGS", script}};
  ASSERT_TRUE(game.ok());
  std::vector<std::string> vars;
  for (const Setting& s : kSettings) vars.insert(vars.end(), {"--var", std::to_string(s.id)});
  const std::string open = "0 drop /anywhere/SETTINGS.S\n30 menu 設定\n60 click 1110 480\n";  // the defaults

  // The defaults act at once: every value here changes.
  ProcessResult defaults = game.Play(open, 90, vars);
  ASSERT_EQ(defaults.exitCode, 0) << defaults.err;
  for (const Setting& s : kSettings) EXPECT_NE(PrintedVariable(defaults.out, s.id), s.value) << s.id << defaults.out;

  ProcessResult cancelled = game.Play(open + "90 click 1200 665\n", 120, vars);  // Cancel
  ASSERT_EQ(cancelled.exitCode, 0) << cancelled.err;
  for (const Setting& s : kSettings) EXPECT_EQ(PrintedVariable(cancelled.out, s.id), s.value) << s.id << cancelled.out;
}

}  // namespace
}  // namespace tova::test

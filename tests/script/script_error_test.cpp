// The script error reporter: silent by default, one UTF-8 line per report when a log is set.
#include <gtest/gtest.h>

#include "script/script_error.h"
#include "script_fixture.h"

namespace tova::test {
namespace {

class CaptureLog : public platform::LineLog {
 public:
  void WriteLine(const std::string& utf8) override { lines.push_back(utf8); }
  std::vector<std::string> lines;
};

TEST(ScriptErrorTest, ReportsGoToTheLogWithScriptAndLine) {
  ScriptEngine host;
  host.Add("MAIN", "=\n@CALL nowhere\n@GO 迷子\n@END\n@END");
  host.Start("MAIN");
  CaptureLog log;
  host.script().log = &log;
  host.RunToEnd();
  const std::vector<std::string> expected = {
      "run-time MAIN:2: スクリプトNOWHEREがない",
      "run-time MAIN:2: スクリプト(NOWHERE)がない",
      "run-time MAIN:3: ラベル:迷子",
      "run-time MAIN:4: ネストエラーでリターンできない",
  };
  EXPECT_EQ(log.lines, expected);

  host.script().log = nullptr;
  ReportScriptError(host.engine(), kScriptErrorCompile, "nothing is written");
  EXPECT_EQ(log.lines.size(), expected.size());
}

}  // namespace
}  // namespace tova::test

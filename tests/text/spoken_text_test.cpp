#include "text/spoken_text.h"

#include <gtest/gtest.h>

#include "platform/sjis.h"

namespace tova {
namespace {

std::string Sjis(const char* utf8) { return platform::Utf8ToSjis(utf8).value_or("?"); }

// Tags are left out; a ruby reading stands in for the kanji run after it, and nothing else.
TEST(SpokenText, TagsDropAndRubyReadingsReplaceTheirBase) {
  struct Case {
    const char* line;
    const char* spoken;
  };
  const Case cases[] = {
      {"「川の風[W 300]が気持ちいい」[=]", "「川の風が気持ちいい」"},
      {"[~ふりがな]漢字です", "ふりがなです"},
      {"[~ときどき]時々、[~そら]空を見る", "ときどき、そらを見る"},
      {"[~よみ]かなの前", "よみかなの前"},
      {"終わらないタグ[CV A01", "終わらないタグ"},
      {"[C 255,0,0]赤[C]い", "赤い"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::SjisToUtf8(SpokenLine(Sjis(c.line))), c.spoken) << c.line;
  }
}

}  // namespace
}  // namespace tova

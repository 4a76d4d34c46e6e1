// The pure rules of the message text: player names, the backlog page text and its capacity.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/sjis.h"
#include "screens/backlog_lists.h"
#include "text/expand_names.h"

namespace tova::test {
namespace {

std::string Sj(const std::string& utf8) { return platform::Utf8ToSjis(utf8).value_or(""); }

TEST(BacklogPageTest, VoiceTagsAreCollectedAndOtherTagsRemoved) {
  std::string voices = "first";
  std::string page = BacklogPageText({Sj("[cv a01]こんにちは"), "", "[cv a02]", Sj("また[W 100]ね")}, voices);
  EXPECT_EQ(page, Sj("こんにちは\nまたね"));
  EXPECT_EQ(voices, "first,a01,a02");

  std::string none;
  EXPECT_EQ(BacklogPageText({"[W 5][cv x]"}, none), "");
  EXPECT_EQ(none, "x");
}

// A page whose first line is empty (text begun on the second line) keeps no empty line 0.
TEST(BacklogPageTest, EmptyLinesAreLeftOutWhereverTheyStand) {
  std::string voices;
  EXPECT_EQ(BacklogPageText({"", Sj("二行目"), "", Sj("四行目")}, voices), Sj("二行目\n四行目"));
  EXPECT_EQ(BacklogPageText({"", ""}, voices), "");
}

TEST(BacklogPageTest, ThreeHundredAndFirstPageDropsTheFiftyOldest) {
  BacklogLists lists;
  for (int i = 0; i < 301; ++i) {
    lists.speaker = "s";
    AddBacklogEntry(lists, "page" + std::to_string(i), "bg", "");
  }
  ASSERT_EQ(lists.text.size(), 251u);
  EXPECT_EQ(lists.text.front(), "page50");
  EXPECT_EQ(lists.voices.size(), 251u);
  EXPECT_EQ(lists.voices.front(), "s,");
  AddBacklogEntry(lists, "", "bg", "");  // an empty page adds nothing
  EXPECT_EQ(lists.text.size(), 251u);
}

TEST(ExpandNamesTest, ReplacesBothMarkerFormsOnce) {
  const std::string names[4] = {"AKI", "$1", "C", "D"};
  EXPECT_EQ(ExpandNames(Sj("＄０と$1と＄３"), names), Sj("AKIと$1とD"));
  EXPECT_EQ(ExpandNames("$4$", names), "$4$");
  EXPECT_EQ(ExpandNames(Sj("＄"), names), Sj("＄"));
}

}  // namespace
}  // namespace tova::test

// Expanding "_sprset" / "_bgset" rule texts into definition lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/definitions.h"
#include "platform/files.h"

namespace tova {
namespace {

using Lines = std::vector<std::string>;

// Text 0 is never read; the tests put the stored header there.
Lines Expand(Lines body, DefinitionKind kind = DefinitionKind::Characters) {
  body.insert(body.begin(), "#RULE_SPR2");
  // Only the expanded lines are compared here; the names list is dropped.
  return ExpandDefinitions(body, kind).lines;
}

// PREFIX gives the name prefix CH_ and the file prefix CHR_, so each FACE with the one BODY yields
// "#" + CH_ + body name + face id, then the body file with CHR_, then the face file with its
// coordinates. One body and two faces make two three-line definitions.
TEST(Definitions, ExpandsTheBodyFaceExample) {
  EXPECT_EQ(Expand({"PREFIX:CH_,CHR_", "{", "BODY:A,A_B,0,0", "FACE:1,F1,100,40", "FACE:2,F2,100,40", "}"}),
            (Lines{"#CH_A1", "CHR_A_B", "CHR_F1,100,40", "#CH_A2", "CHR_A_B", "CHR_F2,100,40"}));
}

// Two bodies, one face, two parts and two second-layer parts make 2 x 1 x 2 x 2 = 8 definitions.
// The body varies slowest and PARTS2 fastest. Without PREFIX nothing is prefixed. Coordinates are
// copied as written, and a body given none keeps just its file name.
TEST(Definitions, CombinationsOfFacesAndBothPartLayers) {
  const Lines out = Expand({"{", "BODY:A,AB,10,-4", "BODY:B,BB", "FACE:1,F1", "PARTS:X,PX,1,2", "PARTS:N,",
                            "PARTS2:R,RIB,5,5", "PARTS2:0,", "}"});
  const Lines expected = {
      "#A1XR", "AB,10,-4", "F1", "PX,1,2", "RIB,5,5",  //
      "#A1X0", "AB,10,-4", "F1", "PX,1,2",             // empty second-layer file left out
      "#A1NR", "AB,10,-4", "F1", "RIB,5,5",            // empty part file left out
      "#A1N0", "AB,10,-4", "F1",                       //
      "#B1XR", "BB",       "F1", "PX,1,2", "RIB,5,5",  //
      "#B1X0", "BB",       "F1", "PX,1,2",             //
      "#B1NR", "BB",       "F1", "RIB,5,5",            //
      "#B1N0", "BB",       "F1"};
  EXPECT_EQ(out, expected);
}

TEST(Definitions, EdgeCases) {
  struct Case {
    const char* what;
    Lines source;
    Lines expected;
  };
  // Every case goes through Expand, so each source gets the header in text 0 before expansion.
  const Case cases[] = {
      {"parts without faces write the part even when its file is empty",
       {"PREFIX:P_,F_", "{", "BODY:A,BODY", "PARTS:1,", "PARTS:2,X,3,0", "}"},
       {"#P_A1", "F_BODY", "F_", "#P_A2", "F_BODY", "F_X,3,0"}},
      {"second-layer parts alone are not used", {"{", "BODY:A,B", "PARTS2:Q,QQ", "}"}, {}},
      {"a block without faces or parts outputs nothing", {"{", "BODY:A,B", "}"}, {}},
      {"a body outside a block is emptied by the next {", {"BODY:Z,ZZ", "{", "BODY:A,B", "FACE:1,F", "}"},
       {"#A1", "B", "F"}},
      {"a } without { expands what the lists hold", {"BODY:A,B", "FACE:1,F", "}"}, {"#A1", "B", "F"}},
      {"a } with nothing open and empty lists outputs nothing", {"}"}, {}},
      {"a PREFIX with one field empties the file prefix", {"PREFIX:N_,F_", "PREFIX:M_", "{", "BODY:A,B", "FACE:1,F", "}"},
       {"#M_A1", "B", "F"}},
      {"prefixes stay across blocks", {"PREFIX:N_,F_", "{", "BODY:A,B", "FACE:1,F", "}", "{", "BODY:C,D", "FACE:2,G", "}"},
       {"#N_A1", "F_B", "F_F", "#N_C2", "F_D", "F_G"}},
      {"other lines are copied outside blocks only", {"#PLAIN", "PIC,1,2", "{", "DROPPED", "BODY:A,B", "FACE:1,F", "}", "#END"},
       {"#PLAIN", "PIC,1,2", "#A1", "B", "F", "#END"}},
      {"comments and empty texts are ignored", {"", "; NOTE", "X // Y", "KEPT"}, {"KEPT"}},
  };
  // The description streamed into the expectation names the failing case.
  for (const Case& c : cases) EXPECT_EQ(Expand(c.source), c.expected) << c.what;
}

// Without Expand's header, "#ONLY" sits in text 0 and is skipped. "PIC" is outside any block, so
// it is copied as is.
TEST(Definitions, TextZeroIsNotRead) {
  const DefinitionList list = ExpandDefinitions({"#ONLY", "PIC"}, DefinitionKind::Backgrounds);
  EXPECT_EQ(list.lines, (Lines{"PIC"}));
}

TEST(Definitions, NameListStopsAtEndAndSkipsHeaders) {
  // Names are the '#' lines up to "#END". The header of the requested kind is left out, but the
  // other kind's header is kept.
  const DefinitionList chars = ExpandDefinitions(
      {"", "#RULE_SPR2", "#A", "P", "#RULE_BG", "#B", "Q", "#END", "#C", "R"}, DefinitionKind::Characters);
  EXPECT_EQ(chars.names, (Lines{"#A", "#RULE_BG", "#B"}));
  // Nine is every text after text 0, so "#RULE_SPR2" at text 1 is in the lines even though it is
  // left out of the names.
  EXPECT_EQ(chars.lines.size(), 9u);  // lines after "#END" are still in the list
  const DefinitionList bgs = ExpandDefinitions({"", "#RULE_SPR", "#RULE_BG2", "#X", "P"}, DefinitionKind::Backgrounds);
  // For backgrounds the skipped header is "#RULE_BG2", while "#RULE_SPR" counts as a name.
  EXPECT_EQ(bgs.names, (Lines{"#RULE_SPR", "#X"}));
}

TEST(Definitions, FindDefinitionStopsAtTheNextOpener) {
  const DefinitionList list =
      ExpandDefinitions({"", "#A", "BASE", "P1,1,2", "P2", "P3", "P4", "P5", "#B", "OTHER"}, DefinitionKind::Backgrounds);
  // "#A" has six lines before "#B", and the limit of 5 cuts it at P4. "#B" has only "OTHER" before
  // the list ends. "#C" is absent, so nothing is found.
  DefinitionLines a = FindDefinition(list, "#A", 5);
  ASSERT_TRUE(a.found);
  EXPECT_EQ(a.lines.size(), 5u);
  EXPECT_EQ(a.lines[0], "BASE");
  EXPECT_EQ(a.lines[4], "P4");
  DefinitionLines b = FindDefinition(list, "#B", 5);
  ASSERT_TRUE(b.found);
  EXPECT_EQ(b.lines.size(), 1u);
  EXPECT_FALSE(FindDefinition(list, "#C", 5).found);
}

}  // namespace
}  // namespace tova

namespace tova {
namespace {

// Rule files whose templates multiply past the limit: the list is cut, never grown without end.
TEST(Definitions, MalformedFilesAreCutAtTheLimit) {
  const std::string folder = std::string(TOVA_SOURCE_DIR) + "/tests/data/malformed/definitions";
  const std::vector<std::string> files = platform::ListDirectory(folder);
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    std::optional<platform::Bytes> bytes = platform::ReadWholeFile(folder + "/" + file);
    ASSERT_TRUE(bytes) << file;
    // Texts start with one empty string, so the file's first line fills text 0, the header slot
    // that expansion skips. Only '\n' splits the bytes, so a '\r' stays inside a text.
    std::vector<std::string> texts(1);
    for (uint8_t c : *bytes) {
      if (c == '\n') {
        texts.emplace_back();
      } else {
        texts.back().push_back(static_cast<char>(c));
      }
    }
    const DefinitionList list = ExpandDefinitions(texts, DefinitionKind::Characters);
    // Each file must both report the cut and keep its output within kMaxDefinitionLines.
    EXPECT_TRUE(list.truncated) << file;
    EXPECT_LE(list.lines.size(), kMaxDefinitionLines) << file;
  }
}

TEST(Definitions, ListJustUnderTheLimitIsKept) {
  // 8 x 8 x 8 x 16 combinations of five lines: 40960 lines.
  std::vector<std::string> texts = {"#RULE_SPR2", "{"};
  const std::pair<const char*, int> lists[] = {{"BODY", 8}, {"FACE", 8}, {"PARTS", 8}, {"PARTS2", 16}};
  for (const auto& [kind, count] : lists) {
    // Each entry looks like "BODY:3,F3". Every file is non-empty, so each definition keeps all
    // five lines: name, body, face, part and second-layer part.
    for (int i = 0; i < count; ++i) texts.push_back(std::string(kind) + ":" + std::to_string(i) + ",F" + std::to_string(i));
  }
  texts.push_back("}");
  const DefinitionList list = ExpandDefinitions(texts, DefinitionKind::Characters);
  // No truncation shows that the limit admits 40960 lines.
  EXPECT_FALSE(list.truncated);
  EXPECT_EQ(list.lines.size(), 40960u);
}

}  // namespace
}  // namespace tova

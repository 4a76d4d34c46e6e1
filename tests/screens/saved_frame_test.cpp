// The saved frame's fields in the slot header: what is written comes back through the stored
// bytes, and headers written before a field carried more still read.
#include <gtest/gtest.h>

#include "screens/save_format.h"
#include "screens/saved_frame.h"

namespace tova {
namespace {

TEST(SavedFrame, EveryFieldComesBackThroughTheStoredHeader) {
  SavedFrame frame;
  frame.background = "BG_PARK";
  frame.secondLayer = "S001B";
  frame.sprites[0] = "#A_1";
  frame.sprites[39] = "CHR_C_BODY";
  frame.objects[31] = "OBJ_STAR";
  frame.scroll = {"SCROLL_SKY", 3};
  frame.look = {"SYS_PANEL", "FACE_A1"};
  frame.page = {"first", "", "third"};
  frame.speaker = "name";
  frame.lastVoice = "V_A001";
  frame.loopEffect = "LP_RAIN";
  SlotHeader header;
  WriteFrame(frame, header);
  std::optional<SaveBytes> bytes = BuildSlotHeader(header);
  ASSERT_TRUE(bytes.has_value());
  std::optional<SlotHeader> parsed = ParseSlotHeader(bytes->data(), bytes->size());
  ASSERT_TRUE(parsed.has_value());
  const SavedFrame back = ReadFrame(*parsed);
  EXPECT_EQ(back.background, "BG_PARK");
  EXPECT_EQ(back.secondLayer, "S001B");
  EXPECT_EQ(back.sprites[0], "#A_1");
  EXPECT_EQ(back.sprites[39], "CHR_C_BODY");
  EXPECT_EQ(back.objects[31], "OBJ_STAR");
  EXPECT_EQ(back.scroll.name, "SCROLL_SKY");
  EXPECT_EQ(back.scroll.direction, 3);
  EXPECT_EQ(back.look.customWindow, "SYS_PANEL");
  EXPECT_EQ(back.look.face, "FACE_A1");
  EXPECT_EQ(back.page, (std::vector<std::string>{"first", "", "third"}));
  EXPECT_EQ(back.speaker, "name");
  EXPECT_EQ(back.lastVoice, "V_A001");
  EXPECT_EQ(back.loopEffect, "LP_RAIN");
}

TEST(SavedFrame, OlderHeadersReadAsThePlainFields) {
  struct Case {
    const char* scroll;
    const char* style;
    const char* scrollName;
    int direction;
    const char* window;
    const char* face;
  };
  const Case cases[] = {
      {"", "", "", 0, "", ""},                                    // nothing scrolled, the normal window
      {"SCROLL_SKY", "SYS_PANEL", "SCROLL_SKY", 0, "SYS_PANEL", ""},  // a name alone
      {"A,B", "", "A,B", 0, "", ""},                             // a comma that is not a direction
      {"SKY,7", "", "SKY,7", 0, "", ""},                         // no such direction
      {"SKY,2", "\nFACE_B3", "SKY", 2, "", "FACE_B3"},             // a face in the normal window
  };
  for (const Case& c : cases) {
    SlotHeader header;
    header.scroll = c.scroll;
    header.windowStyle = c.style;
    const SavedFrame frame = ReadFrame(header);
    EXPECT_EQ(frame.scroll.name, c.scrollName) << c.scroll;
    EXPECT_EQ(frame.scroll.direction, c.direction) << c.scroll;
    EXPECT_EQ(frame.look.customWindow, c.window) << c.style;
    EXPECT_EQ(frame.look.face, c.face) << c.style;
  }
}

}  // namespace
}  // namespace tova

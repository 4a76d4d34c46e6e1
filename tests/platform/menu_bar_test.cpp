#include "platform/menu_bar.h"

#include <gtest/gtest.h>

namespace tova::platform {
namespace {

// A menu like the engine's: "Exit" with two drop-down items, then plain entries.
MenuBar EngineLikeMenu() {
  MenuBar menu([](const std::string& text) { return static_cast<int>(text.size()) * 10; });
  EXPECT_TRUE(menu.Add("", "Exit"));
  EXPECT_TRUE(menu.Add("", "Save"));
  EXPECT_TRUE(menu.Add("", "Config"));
  EXPECT_TRUE(menu.Add("Exit", "Title"));
  EXPECT_TRUE(menu.Add("Exit", "Quit"));
  return menu;
}

TEST(MenuBar, AddGreyDeleteAndChooseOnce) {
  MenuBar menu = EngineLikeMenu();
  EXPECT_FALSE(menu.Add("", "Save"));      // texts are unique
  EXPECT_FALSE(menu.Add("Nope", "Item"));  // the parent must exist
  EXPECT_FALSE(menu.Add("Title", "Deep"));  // and be a top-level entry

  EXPECT_TRUE(menu.Choose("Save"));
  EXPECT_TRUE(menu.TakeChosen("Save"));
  EXPECT_FALSE(menu.TakeChosen("Save"));  // once per choice
  EXPECT_FALSE(menu.TakeChosen("Config"));

  EXPECT_TRUE(menu.Enable("Save", false));
  EXPECT_FALSE(menu.Choose("Save"));  // greyed
  EXPECT_FALSE(menu.TakeChosen("Save"));
  menu.Enable("Save", true);
  EXPECT_TRUE(menu.Choose("Save"));

  EXPECT_FALSE(menu.Choose("Exit"));  // an entry with a drop-down opens it instead
  EXPECT_TRUE(menu.Choose("Quit"));
  menu.Enable("Exit", false);
  EXPECT_FALSE(menu.Choose("Title"));  // its entry is greyed
  menu.Enable("Exit", true);

  EXPECT_TRUE(menu.Remove("Exit"));  // takes its drop-down with it
  EXPECT_EQ(menu.Find("Title"), nullptr);
  EXPECT_EQ(menu.Find("Quit"), nullptr);
  EXPECT_FALSE(menu.TakeChosen("Quit"));
  EXPECT_FALSE(menu.Remove("Exit"));
  EXPECT_FALSE(menu.Enable("Exit", true));
  EXPECT_EQ(menu.items().size(), 2u);
  menu.Clear();
  EXPECT_TRUE(menu.items().empty());
}

TEST(MenuBar, StripLayoutFollowsTextWidths) {
  MenuBar menu = EngineLikeMenu();
  MenuLayout layout = menu.Layout();
  ASSERT_EQ(layout.entries.size(), 3u);
  EXPECT_EQ(layout.entries[0].box.x, 0);
  EXPECT_EQ(layout.entries[0].box.w, 40 + 2 * MenuBar::kPadding);
  EXPECT_EQ(layout.entries[1].box.x, 56);
  EXPECT_EQ(layout.entries[2].box.x, 56 + 56);
  EXPECT_TRUE(layout.dropDown.empty());
}

TEST(MenuBar, PointerOpensDropDownsAndChoosesItems) {
  MenuBar menu = EngineLikeMenu();
  // A press on the game area with no drop-down open is the game's.
  EXPECT_FALSE(menu.PointerDown({100, 200}));
  // A plain entry is chosen by a press on the strip.
  EXPECT_TRUE(menu.PointerDown({60, 5}));
  EXPECT_TRUE(menu.TakeChosen("Save"));
  // "Exit" opens its drop-down; its rows lie below the strip.
  EXPECT_TRUE(menu.PointerDown({5, 5}));
  ASSERT_TRUE(menu.DropDownOpen());
  MenuLayout layout = menu.Layout();
  ASSERT_EQ(layout.dropDown.size(), 2u);
  const Rect quit = layout.dropDown[1].box;
  EXPECT_GE(quit.y, kMenuStripHeight);
  menu.PointerMove({quit.x + 2, quit.y + 2});
  EXPECT_EQ(menu.items()[menu.hovered()].text, "Quit");
  EXPECT_TRUE(menu.PointerDown({quit.x + 2, quit.y + 2}));
  EXPECT_FALSE(menu.DropDownOpen());
  EXPECT_TRUE(menu.TakeChosen("Quit"));
  EXPECT_FALSE(menu.TakeChosen("Title"));

  // A greyed row keeps the drop-down open and chooses nothing.
  menu.Enable("Title", false);
  menu.PointerDown({5, 5});
  const Rect title = menu.Layout().dropDown[0].box;
  EXPECT_TRUE(menu.PointerDown({title.x + 2, title.y + 2}));
  EXPECT_TRUE(menu.DropDownOpen());
  EXPECT_FALSE(menu.TakeChosen("Title"));
  // A press elsewhere closes it, and the game does not get that press either.
  EXPECT_TRUE(menu.PointerDown({300, 300}));
  EXPECT_FALSE(menu.DropDownOpen());
  EXPECT_FALSE(menu.PointerDown({300, 300}));
}

TEST(MenuBar, GreyedEntriesDoNothingAndDeletingTheOpenEntryClosesIt) {
  MenuBar menu = EngineLikeMenu();
  menu.Enable("Save", false);
  EXPECT_TRUE(menu.PointerDown({60, 5}));  // still the menu's press
  EXPECT_FALSE(menu.TakeChosen("Save"));
  menu.Enable("Exit", false);
  menu.PointerDown({5, 5});
  EXPECT_FALSE(menu.DropDownOpen());
  menu.Enable("Exit", true);
  menu.PointerDown({5, 5});
  ASSERT_TRUE(menu.DropDownOpen());
  unsigned before = menu.version();
  menu.Remove("Exit");
  EXPECT_FALSE(menu.DropDownOpen());
  EXPECT_NE(menu.version(), before);
}

}  // namespace
}  // namespace tova::platform

// The configuration screen's font chooser: where its buttons and names are, page turning past 48
// fonts, what closing puts back, and what apply and the defaults hand to the font rebuild. The
// font list is a fixed one, never the machine's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/input.h"
#include "scene/scene_fixture.h"
#include "screens/config_screen.h"
#include "script/variable_access.h"
#include "text/font_set_choice.h"

namespace tova::test {
namespace {

using platform::kMouseLeft;
using platform::kMouseRight;
using namespace cfg_item;

// Builds the fixed font list "Face 0", "Face 1", and so on, so a font's list index is the number
// in its name; the chooser tests read pages and positions straight from the names.
std::vector<std::string> Names(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back("Face " + std::to_string(i));
  return names;
}

// Checks the panel size against the font count. Each column is 200 pixels wide, each row 20 pixels
// high, and a 32-pixel strip sits on top; the panel is centred with integer halving. For example,
// 17 fonts give 2 columns of 16 rows: 400 x 352 at ((800 - 400) / 2, (600 - 352) / 2) = (200,
// 124).
TEST(FontChooserLayout, ColumnsRowsAndCentre) {
  struct Case {
    int fonts, columns, rows;
  };
  // Rows stop at 16, and columns stop at 3 however many fonts there are. Zero fonts still make one
  // column, with no rows.
  const Case cases[] = {{0, 1, 0}, {1, 1, 1}, {16, 1, 16}, {17, 2, 16}, {31, 2, 16}, {32, 3, 16}, {48, 3, 16}, {100, 3, 16}};
  for (const Case& c : cases) {
    const ChooserLayout layout = LayoutChooser(c.fonts, 800, 600);
    EXPECT_EQ(layout.columns, c.columns) << c.fonts;
    EXPECT_EQ(layout.width, 200 * c.columns) << c.fonts;
    EXPECT_EQ(layout.height, 20 * c.rows + 32) << c.fonts;
    EXPECT_EQ(layout.x, (800 - layout.width) / 2) << c.fonts;
    EXPECT_EQ(layout.y, (600 - layout.height) / 2) << c.fonts;
  }
}

// Checks how ChooserHitAt maps a screen point to an action. The top 32 pixels hold the buttons;
// the names lie below at a 20-pixel pitch in 200-pixel columns, 48 to a page.
TEST(FontChooserLayout, PointsToActions) {
  using A = ChooserAction;
  // 60 fonts on 800 x 600: three columns, panel at (100, 124), 600 x 352, two pages.
  const ChooserLayout many = LayoutChooser(60, 800, 600);
  // The later offsets are relative to the panel, so its origin is pinned first: 600 x 352 centred
  // on 800 x 600 lands at (100, 124).
  ASSERT_EQ(many.x, 100);
  ASSERT_EQ(many.y, 124);
  // 20 fonts: two columns, one page, panel at (200, 124).
  const ChooserLayout few = LayoutChooser(20, 800, 600);
  struct Case {
    const ChooserLayout* layout;
    int fonts, page, dx, dy;  // relative to the panel
    A action;
    int font;
  };
  // The button strip spans x 0-53 bold, 54-83 normal, 84-113 large, 114-153 small, 154-199 apply,
  // 200-243 previous and 244-283 next; anything further right is None. A name's index is page x 48
  // + column x 16 + (dy - 32) / 20. For example, page 1 at dy 32 + 11 x 20 gives 48 + 11 = 59,
  // while row 12 would be 60, past the list, so it gives None.
  const Case cases[] = {
      {&many, 60, 0, 0, 0, A::Bold, -1},          {&many, 60, 0, 53, 31, A::Bold, -1},
      {&many, 60, 0, 54, 10, A::NormalSize, -1},  {&many, 60, 0, 83, 10, A::NormalSize, -1},
      {&many, 60, 0, 84, 10, A::LargeSize, -1},   {&many, 60, 0, 113, 10, A::LargeSize, -1},
      {&many, 60, 0, 114, 10, A::SmallSize, -1},  {&many, 60, 0, 153, 10, A::SmallSize, -1},
      {&many, 60, 0, 154, 10, A::Apply, -1},      {&many, 60, 0, 199, 10, A::Apply, -1},
      {&many, 60, 0, 200, 10, A::PreviousPage, -1}, {&many, 60, 0, 243, 10, A::PreviousPage, -1},
      {&many, 60, 0, 244, 10, A::NextPage, -1},   {&many, 60, 0, 283, 10, A::NextPage, -1},
      {&many, 60, 0, 284, 10, A::None, -1},       {&many, 60, 0, 599, 31, A::None, -1},
      // The names: row by row down a column of 16, then the next column.
      {&many, 60, 0, 0, 32, A::Name, 0},          {&many, 60, 0, 199, 51, A::Name, 0},
      {&many, 60, 0, 0, 52, A::Name, 1},          {&many, 60, 0, 10, 351, A::Name, 15},
      {&many, 60, 0, 200, 32, A::Name, 16},       {&many, 60, 0, 599, 351, A::Name, 47},
      {&many, 60, 1, 5, 32, A::Name, 48},         {&many, 60, 1, 5, 52, A::Name, 49},
      {&many, 60, 1, 5, 32 + 11 * 20, A::Name, 59}, {&many, 60, 1, 5, 32 + 12 * 20, A::None, -1},
      {&many, 60, 1, 205, 32, A::None, -1},  // past the list's end
      // Outside the panel.
      {&many, 60, 0, -1, 40, A::Outside, -1},     {&many, 60, 0, 600, 40, A::Outside, -1},
      {&many, 60, 0, 10, -1, A::Outside, -1},     {&many, 60, 0, 10, 352, A::Outside, -1},
      // One page only: no page buttons.
      {&few, 20, 0, 210, 10, A::None, -1},        {&few, 20, 0, 250, 10, A::None, -1},
      {&few, 20, 0, 210, 32, A::Name, 16},        {&few, 20, 0, 210, 32 + 4 * 20, A::None, -1},
  };
  for (const Case& c : cases) {
    // Adds the panel origin to turn each panel-relative offset into the screen point that is
    // tested.
    const ChooserHit hit = ChooserHitAt(*c.layout, c.fonts, c.page, c.layout->x + c.dx, c.layout->y + c.dy);
    EXPECT_EQ(hit.action, c.action) << c.fonts << " fonts, page " << c.page << " at " << c.dx << ", " << c.dy;
    EXPECT_EQ(hit.font, c.font) << c.fonts << " fonts, page " << c.page << " at " << c.dx << ", " << c.dy;
  }
}

// The fixture has 100 fonts, with index 70 replaced by the face in use. The chooser therefore
// opens on page 70 / 48 = 1.
class FontChooserTest : public SceneTest {
 protected:
  ConfigScreen* screen = nullptr;
  std::vector<FontSpec> rebuilds;

  void SetUp() override {
    Start(800, 600);
    Engine& e = engine();
    e.state.gameMode = kModeStory;
    // These rectangles put Click(20, 20) on the chooser button and Click(20, 570) on the defaults
    // button.
    e.config.configScreen.rects[kFontChooser] = {10, 10, 60, 30};
    e.config.configScreen.rects[kDefaults] = {10, 560, 60, 580};
    e.config.fontKind = 1;
    e.config.fontSize = 20;
    e.config.messageFontSize = 20;
    e.startup.fontList = Names(100);
    e.startup.fontList[70] = kFaceGothic;
    e.text.fontSpec.faceName = kFaceGothic;
    e.text.fontSpec.size = 20;
    // The rebuild hook is a function with this fixture as its context. It records the font spec on
    // each call, so tests can count rebuilds and see what each one was given.
    e.inputCalls.rebuildMessageFont = {&FontChooserTest::Rebuilt, this};
    screen = static_cast<ConfigScreen*>(SystemScreenOf(e, kScreenConfig));
    OpenSystemScreen(e, kScreenConfig);
  }
  static void Rebuilt(void* context, Engine& engine) {
    static_cast<FontChooserTest*>(context)->rebuilds.push_back(engine.text.fontSpec);
  }

  const FontChooser& chooser() { return screen->fontChooser(); }
  // A point of the open panel.
  void ClickPanel(int dx, int dy, int buttons = kMouseLeft) {
    // The layout is read at call time, so this is meant only while the chooser is open.
    Click(chooser().layout().x + dx, chooser().layout().y + dy, buttons);
  }
  void Click(int x, int y, int buttons = kMouseLeft) {
    engine().state.mouseX = x;
    engine().state.mouseY = y;
    // The move goes through MouseMove before the press so the screen's hover is updated first, as
    // the input router would do it.
    MouseMove(engine());
    ButtonPress(engine(), buttons);
  }
  int Bold() { return GVar(engine(), gvar::kBold); }
  // In these tests 0 is normal size, 1 is large and 2 is small.
  int Size() { return GVar(engine(), gvar::kFontSize); }
};

TEST_F(FontChooserTest, PagesTurnPastFortyEightFonts) {
  Click(20, 20);
  ASSERT_TRUE(chooser().open());
  EXPECT_EQ(chooser().page(), 1) << "it opens on the page of the font in use";
  // x 250 falls in the next-page range (244-283). The 100 fonts make pages 0 to 2.
  ClickPanel(250, 10);  // next
  EXPECT_EQ(chooser().page(), 2);
  ClickPanel(250, 10);  // no page past the last
  EXPECT_EQ(chooser().page(), 2);
  EXPECT_EQ(chooser().hoveredFont(), -1);
  // At page 2, column 0, row 0: 2 x 48 = 96.
  ClickPanel(5, 40);  // the first name of the last page
  EXPECT_EQ(chooser().chosen(), "Face 96");
  EXPECT_EQ(chooser().hoveredFont(), 96);
  // x 210 is previous-page. Three presses from page 2 go to 1, then 0, then stay at 0.
  for (int i = 0; i < 3; ++i) ClickPanel(210, 10);  // back, and no page before the first
  EXPECT_EQ(chooser().page(), 0);
  // x 405 is column 2 and dy 340 is row 15, so on page 0 the font is 2 x 16 + 15 = 47.
  ClickPanel(405, 40 + 20 * 15);
  EXPECT_EQ(chooser().chosen(), "Face 47");
  EXPECT_TRUE(rebuilds.empty()) << "choosing alone changes nothing";
  EXPECT_EQ(engine().state.systemScreen, kScreenConfig);
}

TEST_F(FontChooserTest, ClosingWithoutApplyPutsBoldAndSizeBack) {
  // The starting values differ from the defaults (small, 18), so the restore after closing is told
  // apart from a reset to the defaults.
  GVar(engine(), gvar::kFontSize) = 2;
  engine().config.messageFontSize = 18;
  struct Case {
    const char* how;
    int x, y, buttons;  // relative to the panel
  };
  const Case cases[] = {{"right click", 20, 50, kMouseRight}, {"click outside", -5, 50, kMouseLeft}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Click(20, 20);
    ASSERT_TRUE(chooser().open());
    ClickPanel(10, 10);  // bold
    ClickPanel(90, 10);  // large
    EXPECT_EQ(Bold(), 1);
    EXPECT_EQ(Size(), 1);
    // With a base size of 20, large shows as a message size of 22.
    EXPECT_EQ(engine().config.messageFontSize, 22);
    ClickPanel(5, 40);   // a name
    // The closing action under test, either a right click or a left click just outside the panel.
    ClickPanel(c.x, c.y, c.buttons);
    EXPECT_FALSE(chooser().open());
    EXPECT_EQ(engine().state.systemScreen, kScreenConfig) << "only the chooser closes";
    EXPECT_EQ(Bold(), 0);
    EXPECT_EQ(Size(), 2);
    EXPECT_EQ(engine().config.messageFontSize, 18);
    EXPECT_TRUE(rebuilds.empty());
  }
  // The configuration screen's own right click works again.
  Click(400, 300, kMouseRight);
  EXPECT_EQ(engine().state.systemScreen, kScreenNone);
}

TEST_F(FontChooserTest, ApplyMakesTheChosenFontTheMessageFont) {
  const FontSpec opening = engine().text.fontSpec;
  Click(20, 20);
  // On the opening page 1, row 3 is 48 + 3 = 51.
  ClickPanel(5, 40 + 20 * 3);  // "Face 51" on the opening page
  ClickPanel(10, 10);          // bold
  ClickPanel(120, 10);         // small
  ClickPanel(160, 10);         // apply
  EXPECT_FALSE(chooser().open());
  ASSERT_EQ(rebuilds.size(), 1u);
  EXPECT_EQ(rebuilds[0].faceName, "Face 51");
  // Small from the base size of 20 rebuilds at 18.
  EXPECT_EQ(rebuilds[0].size, 18);
  EXPECT_TRUE(rebuilds[0].bold);
  EXPECT_EQ(Bold(), 1);
  EXPECT_EQ(Size(), 2);
  // Cancel of the configuration screen puts back the font it opened with.
  rebuilds.clear();
  // A right click on the configuration screen cancels it. That rebuilds once with the opening spec
  // and puts bold, size and the message size back.
  Click(400, 300, kMouseRight);
  ASSERT_EQ(rebuilds.size(), 1u);
  EXPECT_EQ(rebuilds[0].faceName, opening.faceName);
  EXPECT_EQ(rebuilds[0].size, opening.size);
  EXPECT_EQ(rebuilds[0].bold, opening.bold);
  EXPECT_EQ(Bold(), 0);
  EXPECT_EQ(Size(), 0);
  EXPECT_EQ(engine().config.messageFontSize, 20);
}

TEST_F(FontChooserTest, DefaultsRestoreTheDefaultFontOnlyWhenItDiffers) {
  // Everything already matches the defaults here, so pressing defaults must not rebuild.
  Click(20, 570);
  EXPECT_TRUE(rebuilds.empty()) << "already the default font, not bold, normal size";
  struct Case {
    const char* what;
    std::string face;
    int bold, size;
  };
  const Case cases[] = {{"another face", "Face 3", 0, 0}, {"bold", kFaceGothic, 1, 0}, {"large", kFaceGothic, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rebuilds.clear();
    engine().text.fontSpec.faceName = c.face;
    engine().text.fontSpec.bold = c.bold != 0;
    GVar(engine(), gvar::kBold) = c.bold;
    GVar(engine(), gvar::kFontSize) = c.size;
    // Keeps the message size consistent with the size variable, so each case differs from the
    // defaults in only one setting.
    engine().config.messageFontSize = ChooserFontSize(20, c.size);
    Click(20, 570);
    ASSERT_EQ(rebuilds.size(), 1u);
    EXPECT_EQ(rebuilds[0].faceName, kFaceGothic);
    EXPECT_EQ(rebuilds[0].size, 20);
    EXPECT_FALSE(rebuilds[0].bold);
    EXPECT_EQ(Bold(), 0);
    EXPECT_EQ(Size(), 0);
    EXPECT_EQ(engine().config.messageFontSize, 20);
  }
}

TEST_F(FontChooserTest, PicturesLastOnlyWhileTheScreenIsOpen) {
  // Closes the screen that SetUp opened, so the picture counts are taken with nothing open.
  Click(400, 300, kMouseRight);
  const int images = renderer().SoftImageCount();
  const int graphics = renderer().GraphicCount();
  AddPicture("sys_cfg_sample", {16, 16});
  OpenSystemScreen(engine(), kScreenConfig);
  EXPECT_EQ(loads("sys_cfg_sample"), 1);
  Click(20, 20);  // the chooser too, left open when the screen closes
  ASSERT_TRUE(chooser().open());
  // The chooser is still open when Close runs, so this also checks that closing the screen closes
  // the chooser and frees its pictures.
  screen->Close(engine());
  EXPECT_FALSE(chooser().open());
  EXPECT_EQ(renderer().SoftImageCount(), images);
  EXPECT_EQ(renderer().GraphicCount(), graphics);
}

}  // namespace
}  // namespace tova::test

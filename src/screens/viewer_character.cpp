// The character viewer (view type 4): four rows choose the character, its body, its face and
// the background, each with a left and a right arrow; the chosen pictures are drawn as one figure.
#include "app/engine.h"
#include "screens/viewer_screen.h"
#include "text/draw_string.h"
#include "text/window_pictures.h"

namespace tova {

namespace {

// Row numbers index look_ and rowLabels_ and set the order of the rows on screen.
constexpr int kRowCharacter = 0;
constexpr int kRowBody = 1;
constexpr int kRowFace = 2;
constexpr int kRowBackground = 3;
constexpr int kRows = 4;
// Width of each row's label picture and the pixel size of its text.
constexpr int kLabelWidth = 320;
constexpr int kLabelSize = 24;

}  // namespace

// The looks a row chooses among.
static const std::vector<NamedLook>* RowLooks(const ViewLayout& layout, int character, int row) {
  // A character past the end of the pages gives no body or face list, so those rows show and
  // change nothing.
  const ViewPage* page = character < static_cast<int>(layout.pages.size()) ? &layout.pages[static_cast<size_t>(character)] : nullptr;
  switch (row) {
    case kRowCharacter: return &layout.characters;
    case kRowBody: return page != nullptr ? &page->bodies : nullptr;
    case kRowFace: return page != nullptr ? &page->faces : nullptr;
    case kRowBackground: return &layout.backgrounds;
    default: return nullptr;
  }
}

void ViewerScreen::LoadCharacterLooks(Engine& engine) {
  // Empty when the row has no list or its index is past the end of the list.
  auto name = [&](int row) -> std::string {
    const std::vector<NamedLook>* looks = RowLooks(layout_, look_[kRowCharacter], row);
    const int i = look_[static_cast<size_t>(row)];
    return looks != nullptr && i < static_cast<int>(looks->size()) ? (*looks)[static_cast<size_t>(i)].name : std::string();
  };
  auto load = [&](WindowPicture& picture, const std::string& n) {
    ReleaseWindowPicture(engine, picture);
    // An empty name leaves the picture released, so that layer is not drawn.
    if (!n.empty()) picture = LoadWindowPicture(engine, n);
  };
  load(lookBack_, name(kRowBackground));
  load(lookBody_, name(kRowBody));
  load(lookFace_, name(kRowFace));
  for (int row = 0; row < kRows; ++row) {
    ReleaseWindowPicture(engine, rowLabels_[static_cast<size_t>(row)]);
    const std::vector<NamedLook>* looks = RowLooks(layout_, look_[kRowCharacter], row);
    const int i = look_[static_cast<size_t>(row)];
    if (looks == nullptr || i >= static_cast<int>(looks->size())) continue;
    const std::string& label = (*looks)[static_cast<size_t>(i)].label;
    if (label.empty()) continue;
    WindowPicture& picture = rowLabels_[static_cast<size_t>(row)];
    // The label height is the row spacing selY[1] when set, else 32 pixels.
    picture = MakeFilledPicture(engine, kLabelWidth, layout_.selY[1] > 0 ? layout_.selY[1] : kLabelSize + 8, 0, 0, 0, 0);
    DrawStringSized(engine, label, 0, 4, picture.image, static_cast<uint32_t>(SVar(engine, svar::kTextColour0)),
                    kLabelSize, kLabelSize);
    RemakeGraphic(engine, picture);
  }
}

void ViewerScreen::StepCharacter(Engine& engine, int row, int delta) {
  if (row < 0 || row >= kRows) return;
  const std::vector<NamedLook>* looks = RowLooks(layout_, look_[kRowCharacter], row);
  if (looks == nullptr || looks->empty()) return;
  const int count = static_cast<int>(looks->size());
  int& index = look_[static_cast<size_t>(row)];
  // A choice the game has no picture for is passed over (the character row has none of its own).
  for (int tries = 0; tries < count; ++tries) {
    // Wraps in both directions: index 0 with delta -1 and count 5 gives 4.
    index = ((index + delta) % count + count) % count;
    if (row == kRowCharacter) break;
    // Stops at the first look whose picture loadPicture reports as loaded; after count failed
    // tries, the loop ends on the last index tried.
    if (engine.scene.calls.loadPicture(engine, (*looks)[static_cast<size_t>(index)].name)) break;
  }
  if (row == kRowCharacter) {
    // A new character starts at its first body and face, and page_ follows the character.
    look_[kRowBody] = 0;
    look_[kRowFace] = 0;
    page_ = index;
  }
  LoadCharacterLooks(engine);
}

void ViewerScreen::DrawCharacterViewer(Engine& engine) {
  platform::Renderer& renderer = engine.platform->renderer();
  // Everything is offset by the letterbox so it lands on the game area.
  const int ox = engine.state.letterboxX, oy = engine.state.letterboxY;
  auto draw = [&](const WindowPicture& p, int x, int y) {
    if (p.graphic >= 0) renderer.DrawGraphic(p.graphic, ox + x, oy + y, true);
  };
  renderer.SetBlendMode(platform::BlendMode::Alpha, 255);
  draw(lookBack_, 0, 0);
  // The figure stands on the screen's foot, centred.
  const int bodyX = (engine.state.screenWidth - lookBody_.width) / 2;
  const int bodyY = engine.state.screenHeight - lookBody_.height;
  draw(lookBody_, bodyX, bodyY);
  draw(lookFace_, bodyX, bodyY);
  // While hidden, only the background and figure are drawn.
  if (hidden_) return;
  draw(rowPictures_[4], layout_.selX[0], layout_.selY[0]);
  for (int row = 0; row < kRows; ++row) {
    // Rows sit selY[1] apart, starting at selY[0]; the three columns are at selX[0] to selX[2].
    const int y = layout_.selY[0] + layout_.selY[1] * row;
    // The hover numbering gives each row two arrow slots, left then right.
    const bool leftLit = hover_ == kHoverArrows + 2 * row;
    const bool rightLit = hover_ == kHoverArrows + 2 * row + 1;
    // The lit arrow is used only if its picture loaded; otherwise the normal arrow is drawn.
    draw(leftLit && rowPicturesOn_[0].Loaded() ? rowPicturesOn_[0] : rowPictures_[0], layout_.selX[0], y);
    draw(rowPictures_[1], layout_.selX[1], y);
    // The label is drawn over the middle picture at the same place.
    draw(rowLabels_[static_cast<size_t>(row)], layout_.selX[1], y);
    draw(rightLit && rowPicturesOn_[2].Loaded() ? rowPicturesOn_[2] : rowPictures_[2], layout_.selX[2], y);
  }
  const ViewRect& hide = layout_.buttons[kButtonHide];
  if (hide.set) {
    const bool lit = hover_ == kHoverButtons + kButtonHide;
    draw(lit && rowPicturesOn_[3].Loaded() ? rowPicturesOn_[3] : rowPictures_[3], hide.x1, hide.y1);
  }
}

}  // namespace tova

/*
 * Runs the save and load screen. Open loads the mode's pictures and one soft image per slot of a
 * page, scans every slot file for its existence and label, and renders the current page's slot
 * pictures. Hover turns the pointer into a hover_ code, Press acts on that code, and ClickSlot
 * either acts at once or asks the confirmation panel, whose YES comes back through Answer with the
 * slot kept in answerSlot_. Copy and move take two clicks, a source and then a target, tracked in
 * subMode_. Any change to the slot files is followed by BuildPage, which rescans the files before
 * redrawing.
 */
#include "screens/save_screen.h"

#include <algorithm>

#include "app/engine.h"
#include "app/focus.h"
#include "app/load_settings.h"
#include "app/menu_items.h"
#include "audio/sound.h"
#include "screens/save_data.h"
#include "screens/save_state.h"
#include "script/system_vars.h"
#include "text/small_font.h"
#include "text/window_pictures.h"

namespace tova {

namespace {

constexpr int kOpeningTransition = 2;

// ReadLabel can yield 254 bytes (a 256-byte head minus the two leading bytes), so this trims the
// label by at least one more byte.
constexpr int kMaxLabelBytes = 253;   // what a slot's listing shows of its label
// Caps the total count of lines TitleLines returns, counting both lines cut for length and lines
// split at "\N"; anything past the tenth line is dropped.
constexpr int kMaxTitleLines = 10;
// Opacity out of 255 for the hovered page tab, which Draw lays over the lit tab with the hover
// sheet.
constexpr int kHoverTabAlpha = 150;

const SaveScreenLayout& Layout(const Engine& engine) { return engine.config.saveScreen; }

// Both Inside forms are half-open: with x1 = 10 and x2 = 20, x from 10 to 19 is inside and 20 is
// not.
bool Inside(const ConfigRect& r, int x, int y) { return x >= r.x1 && x < r.x2 && y >= r.y1 && y < r.y2; }
bool Inside(int x1, int y1, int w, int h, int x, int y) { return x >= x1 && x < x1 + w && y >= y1 && y < y1 + h; }

// The first string of a slot file's header, from the first 256 bytes.
std::string ReadLabel(const std::string& folder, int slot) {
  // A missing file, or a head of two bytes or less, gives an empty label, which DrawSlotImage
  // treats as having no text.
  std::optional<SaveBytes> head = ReadSlotHead(folder, slot, kSlotLabelBytes);
  if (!head || head->size() <= 2) return {};
  const auto start = head->begin() + 2;
  // The label ends at the first zero byte, or at the end of the bytes read when there is none.
  const auto end = std::find(start, head->end(), 0);
  std::string label(start, end);
  if (label.size() > kMaxLabelBytes) label.resize(kMaxLabelBytes);
  return label;
}

// Screen position of slot i of a page.
ConfigPoint SlotPosition(const SaveScreenLayout& layout, int columns, int rows, int i) {
  // A nonzero columnsFirst fills slots down each column. With 5 rows, i = 7 lands in column 1, row
  // 2; row-first with 2 columns puts i = 7 in column 1, row 3.
  if (layout.columnsFirst != 0) {
    return {layout.firstSlot.x + (i / rows) * layout.slotStep.x, layout.firstSlot.y + (i % rows) * layout.slotStep.y};
  }
  return {layout.firstSlot.x + (i % columns) * layout.slotStep.x, layout.firstSlot.y + (i / columns) * layout.slotStep.y};
}

void DrawCut(Engine& engine, const WindowPicture& sheet, const ConfigRect& r) {
  // A rectangle whose x1 is 0 or less counts as an absent button here, as it does in Hover and
  // FocusItems; a sheet that failed to load draws nothing.
  if (sheet.graphic < 0 || r.x1 <= 0) return;
  // Source and destination use the same coordinates, so the sheet's own pixels for that area are
  // laid over the screen at the same place.
  engine.platform->renderer().DrawGraphicRect(sheet.graphic, r.x1, r.y1, r.x2 - r.x1, r.y2 - r.y1, r.x1, r.y1, true);
}

void DrawCut(Engine& engine, const WindowPicture& sheet, int x, int y, int w, int h) {
  if (sheet.graphic < 0) return;
  engine.platform->renderer().DrawGraphicRect(sheet.graphic, x, y, w, h, x, y, true);
}

WindowPicture LoadFirst(Engine& engine, const char* name, const char* fallback) {
  WindowPicture picture = LoadWindowPicture(engine, name);
  // The fallback is tried only when the first name gave no graphic; a null fallback leaves the
  // failed picture as it is.
  if (picture.graphic < 0 && fallback != nullptr) picture = LoadWindowPicture(engine, fallback);
  return picture;
}

}  // namespace

void OpenSaveScreen(Engine& engine) { OpenSystemScreen(engine, kScreenSaveLoad, kOpenSave); }
void OpenLoadScreen(Engine& engine) { OpenSystemScreen(engine, kScreenSaveLoad, kOpenLoad); }

std::vector<std::string> SaveLoadScreen::TitleLines(const std::string& title, int lineLength) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (lines.size() < kMaxTitleLines) {
    // The break mark is the two characters backslash and N, not a newline.
    const size_t mark = title.find("\\N", start);
    std::string line = title.substr(start, mark == std::string::npos ? std::string::npos : mark - start);
    while (lineLength > 0 && static_cast<int>(line.size()) > lineLength && lines.size() < kMaxTitleLines) {
      // Cut after lineLength bytes, one less when that would split a double-byte character.
      size_t cut = 0;
      // Walks whole characters until the next one would pass lineLength. With lineLength 5 and
      // "ab" followed by three double-byte characters, cut goes 1, 2, then 4, and stops there
      // because 4 + 2 > 5.
      while (cut < static_cast<size_t>(lineLength)) {
        const uint8_t c = static_cast<uint8_t>(line[cut]);
        // These are the Shift JIS lead-byte ranges; a lead byte and the byte after it count as one
        // character of width 2.
        const size_t width = ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) ? 2 : 1;
        if (cut + width > static_cast<size_t>(lineLength)) break;
        cut += width;
      }
      // With lineLength 1 and a double-byte character first, no whole character fits, so one byte
      // is taken anyway to keep the loop moving.
      if (cut == 0) cut = 1;
      lines.push_back(line.substr(0, cut));
      line = line.substr(cut);
    }
    // The remainder, now no longer than lineLength, is added only while there is room under the
    // line cap.
    if (lines.size() < kMaxTitleLines) lines.push_back(line);
    if (mark == std::string::npos) break;
    // Skips both characters of the mark.
    start = mark + 2;
  }
  return lines;
}

int SaveLoadScreen::SlotsPerPageOf(Engine& engine) const { return SlotsPerPage(engine.config); }

int SaveLoadScreen::Pages(Engine& engine) const {
  // A page count of 0 or less in the layout means 10. The clamp keeps at least one page and at
  // most as many full pages as kMaxSlot slots can fill.
  const int pages = Layout(engine).pages > 0 ? Layout(engine).pages : 10;
  return std::clamp(pages, 1, std::max(1, kMaxSlot / SlotsPerPageOf(engine)));
}

void SaveLoadScreen::Open(Engine& engine, int variant) {
  const bool save = variant == kOpenSave;
  // Only one system screen may be open. Save mode is also refused while the save-control system
  // variable is nonzero.
  if (engine.state.systemScreen != kScreenNone) return;
  if (save && SVar(engine, svar::kSaveControl) != 0) return;
  engine.inputCalls.playSystemSound(engine, 5);
  engine.state.systemScreen = kScreenSaveLoad;
  // The game's last frame cross-fades into the screen (transition 2: 16 frames).
  engine.scene.calls.startTransition(engine, kOpeningTransition);
  engine.state.skipMode = 0;
  UpdateMenuItems(engine, 3);
  saveMode_ = save;
  SaveState& state = SaveStateOf(engine);
  // The latest slot is read again from the registry on every open and cleared below when its file
  // is gone.
  state.latestSlot = ReadRegistryInt(engine, "LATEST_SAVE", 0);
  // The remembered page is read from the registry only on the first open; later opens use the
  // pages remembered from tab clicks.
  if (!pagesRead_) {
    rememberedSavePage_ = rememberedLoadPage_ = ReadRegistryInt(engine, "LATEST_SAVE_PAGE", 0);
    pagesRead_ = true;
  }
  // Must run before BuildPage, which draws into the slotImages_ created here.
  LoadModeImages(engine, true);
  // The scan must come before the SlotHasFile check just below.
  ScanSlots(engine);
  if (!SlotHasFile(state.latestSlot)) state.latestSlot = 0;
  const int remembered = saveMode_ ? rememberedSavePage_ : rememberedLoadPage_;
  // A remembered page that is out of range, for example after the page count shrank, falls back to
  // page 0.
  page_ = remembered >= 0 && remembered < Pages(engine) ? remembered : 0;
  state.shownPage = page_;
  BuildPage(engine);
  subMode_ = kSubNone;
  hover_ = 0;
}

void SaveLoadScreen::Close(Engine& engine) {
  // Does nothing unless this screen is the one open. All pictures are released, frames and slot
  // images included.
  if (engine.state.systemScreen != kScreenSaveLoad) return;
  engine.inputCalls.playSystemSound(engine, 6);
  ReleaseImages(engine, true);
  engine.state.systemScreen = kScreenNone;
  UpdateMenuItems(engine, 0);
}

void SaveLoadScreen::LoadModeImages(Engine& engine, bool withFrames) {
  // Releases the old pictures first so that each one is freed before it is replaced.
  ReleaseImages(engine, withFrames);
  if (saveMode_) {
    background_ = LoadWindowPicture(engine, "sys_sv1");
    lit_ = LoadWindowPicture(engine, "sys_sv2");
    hoverSheet_ = LoadFirst(engine, "sys_sv_on", "sys_sv2");
  } else {
    background_ = LoadWindowPicture(engine, "sys_ld1");
    lit_ = LoadWindowPicture(engine, "sys_ld2");
    hoverSheet_ = LoadFirst(engine, "sys_ld_on", "sys_ld2");
  }
  if (!withFrames) return;
  // Load mode falls back to the save-mode frame pictures when its own are missing.
  frame_ = saveMode_ ? LoadWindowPicture(engine, "sys_sv3") : LoadFirst(engine, "sys_ld3", "sys_sv3");
  frameHover_ = saveMode_ ? LoadWindowPicture(engine, "sys_sv4") : LoadFirst(engine, "sys_ld4", "sys_sv4");
  latest_ = LoadWindowPicture(engine, "sys_sv_latest");
  const SaveScreenLayout& layout = Layout(engine);
  // One soft image per slot on a page, at least 1x1, filled with zeros; DrawSlotImage fills them
  // in later.
  slotImages_.resize(static_cast<size_t>(SlotsPerPageOf(engine)));
  for (WindowPicture& image : slotImages_) {
    image = MakeFilledPicture(engine, std::max(1, layout.slotSize.width), std::max(1, layout.slotSize.height), 0, 0, 0, 0);
  }
  preview_ = MakeFilledPicture(engine, std::max(1, layout.thumbnailSize.width), std::max(1, layout.thumbnailSize.height), 0, 0, 0, 0);
  // A previewSlot_ of 0 means the preview is blank.
  previewSlot_ = 0;
}

void SaveLoadScreen::ReleaseImages(Engine& engine, bool withFrames) {
  for (WindowPicture* picture : {&background_, &lit_, &hoverSheet_}) ReleaseWindowPicture(engine, *picture);
  // With withFrames false, the frames, the slot images and the preview are kept; SwitchMode relies
  // on this.
  if (!withFrames) return;
  for (WindowPicture* picture : {&frame_, &frameHover_, &latest_, &preview_}) ReleaseWindowPicture(engine, *picture);
  for (WindowPicture& image : slotImages_) ReleaseWindowPicture(engine, image);
  slotImages_.clear();
}

void SaveLoadScreen::ScanSlots(Engine& engine) {
  const std::string& folder = engine.startup.saveFolder;
  // Slots are numbered from 1, so index 0 of exists_ and labels_ stays false and empty.
  for (int slot = 1; slot <= kMaxSlot; ++slot) {
    exists_[slot] = SlotExists(folder, slot);
    labels_[slot] = exists_[slot] ? ReadLabel(folder, slot) : std::string();
  }
}

void SaveLoadScreen::BuildPage(Engine& engine) {
  // Rescanning here is what makes a save, delete, copy or move show up on the page.
  ScanSlots(engine);
  const int perPage = SlotsPerPageOf(engine);
  for (int i = 0; i < perPage && i < static_cast<int>(slotImages_.size()); ++i) {
    // Slot numbers are 1-based across pages: page 2 with 10 slots per page draws slots 21 to 30.
    DrawSlotImage(engine, i, page_ * perPage + i + 1);
  }
}

void SaveLoadScreen::DrawSlotImage(Engine& engine, int index, int slot) {
  platform::Renderer& renderer = engine.platform->renderer();
  WindowPicture& image = slotImages_[static_cast<size_t>(index)];
  uint8_t* pixels = renderer.SoftImagePixels(image.image);
  if (pixels == nullptr) return;
  // The whole image is cleared first, so an empty slot ends up fully transparent.
  std::fill_n(pixels, static_cast<size_t>(renderer.SoftImagePitch(image.image)) * image.height, 0);
  // Slots past kMaxSlot use the empty labels_[0], so they are only cleared.
  const std::string& label = slot <= kMaxSlot ? labels_[slot] : labels_[0];
  if (!label.empty() && label != "(null)") {
    const SaveScreenLayout& layout = Layout(engine);
    const BgraView view{pixels, image.width, image.height, renderer.SoftImagePitch(image.image)};
    // Text colour 7 is used in save mode and 6 in load mode, with alpha forced to opaque.
    const uint32_t colour = engine.config.textColours[saveMode_ ? 7 : 6] | 0xFF000000u;
    const ConfigPoint origin = layout.textOrigin;
    // A position of (0,0) in the layout means the default: the date 21 pixels below the text
    // origin, the time 42 pixels below it, and the title at the origin.
    const bool dateDefault = layout.dateText.x == 0 && layout.dateText.y == 0;
    const bool timeDefault = layout.timeText.x == 0 && layout.timeText.y == 0;
    const bool titleDefault = layout.titleText.x == 0 && layout.titleText.y == 0;
    const ConfigPoint date = dateDefault ? ConfigPoint{origin.x, origin.y + 21} : layout.dateText;
    const ConfigPoint clockAt = timeDefault ? ConfigPoint{origin.x, origin.y + 42} : layout.timeText;
    const ConfigPoint title = titleDefault ? origin : layout.titleText;
    const SmallFont& font = engine.startup.smallFont;
    // SlotLabel writes the date, a space, the time and a newline. With a four-digit year the date
    // fills bytes 0 to 9, the time bytes 11 to 18, and the title starts at byte 20.
    DrawSmallText(font, label.substr(0, 10), date.x, date.y, view, colour, image.width);
    if (label.size() > 11) DrawSmallText(font, label.substr(11, 8), clockAt.x, clockAt.y, view, colour, image.width);
    if (label.size() > 20) {
      const int pitch = layout.titlePitch > 0 ? layout.titlePitch : 21;
      const std::vector<std::string> lines = TitleLines(label.substr(20), layout.titleLength);
      for (size_t k = 0; k < lines.size(); ++k) {
        DrawSmallText(font, lines[k], title.x, title.y + static_cast<int>(k) * pitch, view, colour, image.width);
      }
    }
  }
  // With per-slot thumbnails, each slot that has a file gets its thumbnail copied in. ThumbnailOf
  // gives a soft image that is deleted right after the copy.
  if (Layout(engine).thumbnailPerSlot != 0 && slot <= kMaxSlot && exists_[slot]) {
    const int thumb = ThumbnailOf(engine, slot);
    renderer.CopySoftImageRect(thumb, 0, 0, Layout(engine).thumbnailSize.width, Layout(engine).thumbnailSize.height,
                               image.image, Layout(engine).thumbnailPosition.x, Layout(engine).thumbnailPosition.y);
    renderer.DeleteSoftImage(thumb);
  }
  // Uploads the edited pixels so that Draw shows them.
  RemakeGraphic(engine, image);
}

void SaveLoadScreen::ShowPreview(Engine& engine, int slot) {
  platform::Renderer& renderer = engine.platform->renderer();
  uint8_t* pixels = renderer.SoftImagePixels(preview_.image);
  if (pixels == nullptr) return;
  // Slot 0 blanks the preview. Recording previewSlot_ lets Hover blank it again once the pointer
  // leaves the slots.
  if (slot == 0) {
    std::fill_n(pixels, static_cast<size_t>(renderer.SoftImagePitch(preview_.image)) * preview_.height, 0);
  } else {
    const int thumb = ThumbnailOf(engine, slot);
    renderer.CopySoftImageRect(thumb, 0, 0, preview_.width, preview_.height, preview_.image, 0, 0);
    renderer.DeleteSoftImage(thumb);
  }
  previewSlot_ = slot;
  RemakeGraphic(engine, preview_);
}

int SaveLoadScreen::SlotOfHover(Engine& engine) const {
  // Reverses the slot numbering: hover_ = kHoverSlot + 3 on page 1 with 10 slots per page gives
  // slot 14.
  return hover_ >= kHoverSlot ? page_ * SlotsPerPage(engine.config) + (hover_ - kHoverSlot) + 1 : 0;
}

bool SaveLoadScreen::Hover(Engine& engine) {
  const SaveScreenLayout& layout = Layout(engine);
  const int x = engine.state.mouseX;
  const int y = engine.state.mouseY;
  // Columns and rows default to 2 and 5 when the layout gives 0 or less; FocusItems and Draw use
  // the same defaults.
  const int columns = layout.columns > 0 ? layout.columns : 2;
  const int rows = layout.rows > 0 ? layout.rows : 5;
  const int perPage = columns * rows;
  hover_ = 0;
  int hoveredSlot = 0;
  for (int i = 0; i < perPage; ++i) {
    const int slot = page_ * perPage + i + 1;
    const ConfigPoint at = SlotPosition(layout, columns, rows, i);
    if (!Inside(at.x, at.y, layout.slotSize.width, layout.slotSize.height, x, y)) continue;
    // In load mode only slots with a file can be hovered, except while a copy or move target is
    // being chosen, when empty slots qualify too.
    const bool counts = saveMode_ || SlotHasFile(slot) || subMode_ == kSubCopyTarget || subMode_ == kSubMoveTarget;
    if (!counts) continue;
    hover_ = kHoverSlot + i;
    hoveredSlot = slot;
    break;
  }
  // The preview is updated while a slot is hovered, or once more to blank it after the pointer
  // leaves. A hovered empty slot shows a blank preview.
  if (hoveredSlot != 0 || previewSlot_ != 0) ShowPreview(engine, SlotHasFile(hoveredSlot) ? hoveredSlot : 0);
  // The checks after the slot loop override earlier ones, so a button over a tab, or a tab over a
  // slot, wins.
  for (int k = 0; k < Pages(engine); ++k) {
    const int tx = layout.firstTab.x + k * layout.tabStep.x;
    const int ty = layout.firstTab.y + k * layout.tabStep.y;
    if (Inside(tx, ty, layout.tabSize.width, layout.tabSize.height, x, y)) hover_ = k + 1;
  }
  if (Inside(layout.deleteButton, x, y)) hover_ = kHoverDelete;
  if (Inside(layout.backButton, x, y)) hover_ = kHoverBack;
  // The next-page button is looked at only when a previous-page button is configured.
  if (layout.previousPageButton.x1 > 0) {
    if (Inside(layout.previousPageButton, x, y)) hover_ = kHoverPrevious;
    if (Inside(layout.nextPageButton, x, y)) hover_ = kHoverNext;
  }
  if (layout.copyButton.x1 > 0 && Inside(layout.copyButton, x, y)) hover_ = kHoverCopy;
  if (layout.moveButton.x1 > 0 && Inside(layout.moveButton, x, y)) hover_ = kHoverMove;
  if (layout.saveModeButton.x1 > 0 && SVar(engine, svar::kSaveControl) == 0 && Inside(layout.saveModeButton, x, y)) {
    hover_ = kHoverSaveMode;
  }
  if (layout.loadModeButton.x1 > 0 && Inside(layout.loadModeButton, x, y)) hover_ = kHoverLoadMode;
  return true;
}

// The slots a click would take, then the page tabs and the buttons, as Hover finds them.
void SaveLoadScreen::FocusItems(Engine& engine, FocusList& list) {
  const SaveScreenLayout& layout = Layout(engine);
  const int columns = layout.columns > 0 ? layout.columns : 2;
  const int rows = layout.rows > 0 ? layout.rows : 5;
  const int perPage = columns * rows;
  for (int i = 0; i < perPage; ++i) {
    const int slot = page_ * perPage + i + 1;
    const bool counts = saveMode_ || SlotHasFile(slot) || subMode_ == kSubCopyTarget || subMode_ == kSubMoveTarget;
    if (!counts) continue;
    const ConfigPoint at = SlotPosition(layout, columns, rows, i);
    std::string words = std::to_string(slot);
    // A slot with a file is named by its number and its label, an empty slot by its number alone.
    if (SlotHasFile(slot)) words += " " + labels_[static_cast<size_t>(slot)];
    list.Add(at.x, at.y, at.x + layout.slotSize.width, at.y + layout.slotSize.height, std::move(words));
  }
  for (int k = 0; k < Pages(engine); ++k) {
    const int tx = layout.firstTab.x + k * layout.tabStep.x;
    const int ty = layout.firstTab.y + k * layout.tabStep.y;
    list.Add(tx, ty, tx + layout.tabSize.width, ty + layout.tabSize.height, "page " + std::to_string(k + 1));
  }
  auto button = [&list](const ConfigRect& r, const char* words) {
    // Buttons whose x1 is 0 or less are left out, but delete and back below are always added.
    if (r.x1 > 0) list.Add(r.x1, r.y1, r.x2, r.y2, words);
  };
  if (layout.previousPageButton.x1 > 0) {
    button(layout.previousPageButton, "previous page");
    button(layout.nextPageButton, "next page");
  }
  if (layout.saveModeButton.x1 > 0 && SVar(engine, svar::kSaveControl) == 0) button(layout.saveModeButton, "save");
  button(layout.loadModeButton, "load");
  button(layout.copyButton, "copy");
  button(layout.moveButton, "move");
  const ConfigRect& del = layout.deleteButton;
  const ConfigRect& back = layout.backButton;
  list.Add(del.x1, del.y1, del.x2, del.y2, "delete");
  list.Add(back.x1, back.y1, back.x2, back.y2, "back");
}

void SaveLoadScreen::SetPage(Engine& engine, int page) {
  page_ = page;
  // The shown page is also recorded in the shared SaveState.
  SaveStateOf(engine).shownPage = page_;
  BuildPage(engine);
}

void SaveLoadScreen::SwitchMode(Engine& engine, bool saveMode) {
  subMode_ = kSubNone;
  // Any sub-mode is cancelled, even when the mode stays the same.
  if (saveMode == saveMode_) return;
  saveMode_ = saveMode;
  LoadModeImages(engine, false);  // the slot frames stay those of the mode the screen opened in
  BuildPage(engine);
}

bool SaveLoadScreen::Press(Engine& engine, int buttons) {
  // Bit 2 first cancels a pending delete, copy or move, and closes the screen only when none is
  // pending.
  if ((buttons & 2) != 0) {
    if (subMode_ != kSubNone) {
      subMode_ = kSubNone;
    } else {
      Close(engine);
    }
    return true;
  }
  if ((buttons & 1) == 0) return true;
  const SaveScreenLayout& layout = Layout(engine);
  const int pages = Pages(engine);
  if (hover_ >= 1 && hover_ <= 20) {
    const int k = hover_ - 1;
    rememberedLoadPage_ = k;
    // The layout's page numbers are 1-based. Save mode never remembers the auto-save or quick-save
    // page, where ClickSlot refuses to save.
    if (k + 1 != layout.autoSavePage && k + 1 != layout.quickSavePage) rememberedSavePage_ = k;
    SetPage(engine, k);
  } else if (hover_ == kHoverDelete) {
    subMode_ = kSubDelete;
  } else if (hover_ == kHoverCopy) {
    subMode_ = kSubCopySource;
  } else if (hover_ == kHoverMove) {
    subMode_ = kSubMoveSource;
  } else if (hover_ == kHoverBack) {
    Close(engine);
  } else if (hover_ == kHoverPrevious) {
    // Paging wraps: previous from page 0 goes to the last page, and next from the last page goes
    // to page 0.
    SetPage(engine, page_ == 0 ? pages - 1 : page_ - 1);
  } else if (hover_ == kHoverNext) {
    SetPage(engine, page_ + 1 >= pages ? 0 : page_ + 1);
  } else if (hover_ == kHoverSaveMode || hover_ == kHoverLoadMode) {
    SwitchMode(engine, hover_ == kHoverSaveMode);
  } else if (hover_ >= kHoverSlot) {
    ClickSlot(engine, SlotOfHover(engine));
  }
  return true;
}

void SaveLoadScreen::ClickSlot(Engine& engine, int slot) {
  const SaveScreenLayout& layout = Layout(engine);
  const std::string& folder = engine.startup.saveFolder;
  // Set before any panel opens, so that Answer knows which slot the question is about.
  answerSlot_ = slot;
  switch (subMode_) {
    case kSubNone: {
      if (!saveMode_) {
        OpenOverlay(engine, kOverlayPanel, kPanelLoad);
        return;
      }
      const int page = page_ + 1;
      // Saving is refused on the configured auto-save and quick-save pages (1-based).
      if (page == layout.autoSavePage || page == layout.quickSavePage) {
        OpenOverlay(engine, kOverlayPanel, kPanelCantSave);
      } else if (SlotHasFile(slot)) {
        OpenOverlay(engine, kOverlayPanel, kPanelOverwriteSave);
      } else if (SaveGame(engine, slot)) {
        BuildPage(engine);
      }
      return;
    }
    case kSubDelete:
      OpenOverlay(engine, kOverlayPanel, kPanelDelete);
      return;
    case kSubCopySource:
    case kSubMoveSource:
      // Choosing a source without a file cancels the copy or move.
      if (SlotHasFile(slot)) {
        sourceSlot_ = slot;
        subMode_ = subMode_ == kSubCopySource ? kSubCopyTarget : kSubMoveTarget;
      } else {
        subMode_ = kSubNone;
      }
      return;
    case kSubCopyTarget:
      // Clicking the source again is ignored, and the screen keeps waiting for a target.
      if (slot == sourceSlot_) return;
      if (SlotHasFile(slot)) {
        OpenOverlay(engine, kOverlayPanel, kPanelOverwriteCopy);
        return;
      }
      // Copying to an empty target happens at once; an occupied target goes through the panel, and
      // Answer ends the sub-mode.
      CopySlot(folder, sourceSlot_, slot);
      subMode_ = kSubNone;
      BuildPage(engine);
      return;
    case kSubMoveTarget: {
      SaveState& state = SaveStateOf(engine);
      // The latest marker follows the file only when the move succeeds. The registry is rewritten
      // either way.
      if (MoveSlot(folder, sourceSlot_, slot) && state.latestSlot == sourceSlot_) state.latestSlot = slot;
      WriteRegistryInt(engine, "LATEST_SAVE", state.latestSlot);
      subMode_ = kSubNone;
      BuildPage(engine);
      return;
    }
    default:
      subMode_ = kSubNone;
      return;
  }
}

void SaveLoadScreen::Answer(Engine& engine, int kind) {
  const int slot = answerSlot_;
  SaveState& state = SaveStateOf(engine);
  // Any answer ends the pending sub-mode.
  subMode_ = kSubNone;
  switch (kind) {
    case kPanelOverwriteSave:
      // The result is not checked here; the page is rebuilt either way.
      SaveGame(engine, slot);
      BuildPage(engine);
      break;
    case kPanelDelete:
      DeleteSlot(engine.startup.saveFolder, slot);
      // Deleting the latest slot also clears the marker, both in memory and in the registry.
      if (state.latestSlot == slot) {
        state.latestSlot = 0;
        WriteRegistryInt(engine, "LATEST_SAVE", 0);
      }
      BuildPage(engine);
      break;
    case kPanelLoad:
      // A refused file keeps the screen open; a load closes it (the reset already did).
      if (LoadGame(engine, slot)) Close(engine);
      break;
    case kPanelOverwriteCopy:
      // Uses the source slot chosen earlier in the copy sequence, and answerSlot_ as the target.
      CopySlot(engine.startup.saveFolder, sourceSlot_, slot);
      BuildPage(engine);
      break;
    default:
      break;
  }
}

void SaveLoadScreen::Draw(Engine& engine) {
  platform::Renderer& renderer = engine.platform->renderer();
  const SaveScreenLayout& layout = Layout(engine);
  const int columns = layout.columns > 0 ? layout.columns : 2;
  const int rows = layout.rows > 0 ? layout.rows : 5;
  const int perPage = columns * rows;
  renderer.SetBlendMode(platform::BlendMode::Alpha, 255);
  // Draw order: background, frames, slot pictures, latest marker, lit tab, hovered button, lit
  // mode button, preview, translucent hovered tab, then the blinking sub-mode button.
  if (background_.graphic >= 0) renderer.DrawGraphic(background_.graphic, 0, 0, true);
  const int latest = SaveStateOf(engine).latestSlot;
  for (int i = 0; i < perPage; ++i) {
    const int slot = page_ * perPage + i + 1;
    const ConfigPoint at = SlotPosition(layout, columns, rows, i);
    const WindowPicture& frame = hover_ == kHoverSlot + i && frameHover_.graphic >= 0 ? frameHover_ : frame_;
    if (frame.graphic >= 0) renderer.DrawGraphic(frame.graphic, at.x, at.y, true);
    // Slot pictures are drawn only for slots that have a file, so empty slots show just their
    // frame.
    if (SlotHasFile(slot) && i < static_cast<int>(slotImages_.size())) {
      renderer.DrawGraphic(slotImages_[static_cast<size_t>(i)].graphic, at.x, at.y, true);
    }
    if (slot == latest && latest_.graphic >= 0) {
      renderer.DrawGraphic(latest_.graphic, at.x + layout.latestMarker.x, at.y + layout.latestMarker.y, true);
    }
  }
  const auto tabAt = [&](int k, const WindowPicture& sheet) {
    DrawCut(engine, sheet, layout.firstTab.x + k * layout.tabStep.x, layout.firstTab.y + k * layout.tabStep.y,
            layout.tabSize.width, layout.tabSize.height);
  };
  tabAt(page_, lit_);
  // The order matches kHoverDelete to kHoverLoadMode (21 to 28), so hover_ - kHoverDelete indexes
  // this array.
  const ConfigRect* buttons[] = {&layout.deleteButton, &layout.backButton, &layout.previousPageButton,
                                 &layout.nextPageButton, &layout.copyButton, &layout.moveButton,
                                 &layout.saveModeButton, &layout.loadModeButton};
  if (hover_ >= kHoverDelete && hover_ <= kHoverLoadMode) {
    DrawCut(engine, hoverSheet_.graphic >= 0 ? hoverSheet_ : lit_, *buttons[hover_ - kHoverDelete]);
  }
  // Lights the button of the current mode, unless a delete, copy or move is pending.
  if (subMode_ == kSubNone) DrawCut(engine, lit_, saveMode_ ? layout.saveModeButton : layout.loadModeButton);
  // A single preview is drawn only when thumbnails are not drawn per slot.
  if (layout.thumbnailPerSlot == 0 && preview_.graphic >= 0) {
    renderer.DrawGraphic(preview_.graphic, layout.thumbnailPosition.x, layout.thumbnailPosition.y, true);
  }
  if (hover_ >= 1 && hover_ <= 20) {
    renderer.SetBlendMode(platform::BlendMode::Alpha, kHoverTabAlpha);
    tabAt(hover_ - 1, hoverSheet_);
    renderer.SetBlendMode(platform::BlendMode::Alpha, 255);
  }
  // Bit 3 of the frame count turns on for 8 frames and off for 8. Source choices stay lit, while
  // delete and target choices blink.
  const bool blinkOn = (engine.state.frameCount & 8) != 0;
  switch (subMode_) {
    case kSubDelete: if (blinkOn) DrawCut(engine, lit_, layout.deleteButton); break;
    case kSubCopySource: DrawCut(engine, lit_, layout.copyButton); break;
    case kSubMoveSource: DrawCut(engine, lit_, layout.moveButton); break;
    case kSubCopyTarget: if (blinkOn) DrawCut(engine, lit_, layout.copyButton); break;
    case kSubMoveTarget: if (blinkOn) DrawCut(engine, lit_, layout.moveButton); break;
    default: break;
  }
}

void SaveLoadScreen::RebuildGraphics(Engine& engine) {
  // Remakes the graphic of every picture from its image, the slot images included.
  for (WindowPicture* picture : {&background_, &lit_, &hoverSheet_, &frame_, &frameHover_, &latest_, &preview_}) {
    RemakeGraphic(engine, *picture);
  }
  for (WindowPicture& image : slotImages_) RemakeGraphic(engine, image);
}

}  // namespace tova

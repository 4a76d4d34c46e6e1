/*
 * Runs the viewer screen, which shows a gallery, scene recollection, list, music room or character
 * viewer laid out by the view data script. OpenView loads that script into the data slot, reads
 * one view's layout and derives item states from the saved viewer flags and the global E flags;
 * ShowPage then loads the page images and the thumbnails of unlocked items. Mouse input goes
 * through HitTest, which maps a point to a hover code, into SetHover for highlights and captions
 * and into Click for actions. Frame counts highlight fades down and Draw composes page, plates,
 * counter and highlights. Scene items leave the viewer for a recollection whose end reopens the
 * same view.
 */
#include "screens/viewer_screen.h"

#include <algorithm>

#include "app/engine.h"
#include "app/focus.h"
#include "app/menu_items.h"
#include "app/menu_texts.h"
#include "app/run_frame.h"
#include "archive/load_script_image.h"
#include "audio/sound.h"
#include "scene/scene_layers.h"
#include "screens/backlog_lists.h"
#include "screens/panel.h"
#include "script/interpreter.h"
#include "script/param_helpers.h"
#include "script/script_slots.h"
#include "script/script_text.h"
#include "text/draw_string.h"
#include "text/window_pictures.h"

namespace tova {

namespace {

constexpr const char* kViewScript = "_view";
constexpr int kOpenTransition = 2;
constexpr int kCaptionWidth = 640;
constexpr int kCaptionHeight = 32;
constexpr int kCaptionSize = 24;
// The character viewer's row pictures: arrows, label plate, hide button, back plate.
constexpr const char* kRowPictureNames[5] = {"charview_left", "charview_item", "charview_right", "charview_hide",
                                             "charview_back"};

// The view data is the string table of the script in kDataSlot, so it holds the view texts only
// after LoadScript or LoadScriptBytes has put "_VIEW" there.
const std::vector<std::string>& ViewTexts(Engine& engine) {
  return engine.script.slots[kDataSlot].script.strings;
}

// The old picture is always released first, so an empty name leaves the slot empty rather than
// keeping the previous page's image.
void LoadInto(Engine& engine, WindowPicture& picture, const std::string& name) {
  ReleaseWindowPicture(engine, picture);
  if (!name.empty()) picture = LoadWindowPicture(engine, name);
}

// Drops the graphic handle and rebuilds it from the kept image; a picture without an image stays
// without a graphic.
void Remake(Engine& engine, WindowPicture& picture) {
  picture.graphic = -1;
  if (picture.image >= 0) RemakeGraphic(engine, picture);
}

// Relies on the state order absent, locked, partly, unlocked: partly and unlocked items can be
// hovered and clicked, absent and locked ones cannot.
bool IsPlayable(int state) { return state > kItemLocked; }

}  // namespace

// Null when the viewer mode's screen is not a ViewerScreen.
ViewerScreen* ViewerOf(Engine& engine) { return dynamic_cast<ViewerScreen*>(ModeScreenOf(engine, kModeViewer)); }

// ---- Catalogue and flags -------------------------------------------------------------------

void ViewerScreen::LoadCatalogue(Engine& engine) {
  // A game without a viewer has no "_VIEW": nothing to read, and nothing to report.
  const std::string name = sjis::UpperCase(kViewScript);
  // A fetchScript hook, when set, takes the place of reading from the archives.
  std::optional<ScriptImage> image = engine.script.calls.fetchScript != nullptr
                                         ? engine.script.calls.fetchScript(engine, name)
                                         : LoadScriptImage(engine.archives, name);
  // A missing script, or a length larger than the bytes read, leaves the catalogue as it was.
  if (!image || image->length > image->bytes.size()) return;
  if (!LoadScriptBytes(engine, kDataSlot, name, image->bytes.data(), image->length, image->readFlagBase)) return;
  // The catalogue comes from the same string table that ReadViewLayout later reads.
  catalogue_ = ReadViewCatalogue(ViewTexts(engine));
}

void ViewerScreen::MarkSeen(Engine& engine, const std::string& name) {
  // A name not in the catalogue gives a negative flag and sets nothing.
  const int flag = catalogue_.Find(name);
  if (flag >= 0) SetViewerFlag(engine.save.viewerFlags.data(), flag);
}

// ---- Opening, closing, recollection ----------------------------------------------------------

void ViewerScreen::OpenView(Engine& engine, int view) {
  // The story's place is kept before anything is torn down, so EndRecollection can go back to it.
  storyPlace_ = KeepStoryPlace(engine);
  // If the script can't be loaded, the screen, the story layers and the game mode stay as they
  // were.
  if (!LoadScript(engine, kViewScript, kDataSlot)) return;
  // Frees the viewer's own pictures, then clears the story's characters, overlay and objects so
  // the viewer draws over a bare S000 background.
  ReleaseAll(engine);
  ClearCharacters(engine, -1);
  SetOverlay(engine, "OFF", -1);
  DeleteObject(engine, -1);
  SetBackground(engine, "S000", kOpenTransition);
  view_ = view;
  layout_ = ReadViewLayout(ViewTexts(engine), view);
  // Gallery states may set viewer flags in the save as they are built (see BuildItemStates).
  items_ = BuildItemStates(layout_, catalogue_, engine.save.viewerFlags.data(), engine.vars.e);
  // Only views other than the music room start the layout's MUSIC piece; 0 or less leaves the
  // current music as it is.
  if (layout_.type != kViewMusic && layout_.music > 0) PlayBgm(engine, layout_.music);
  LoadInto(engine, plate_, layout_.plate);
  LoadInto(engine, plate2_, layout_.plate2);
  LoadInto(engine, playing_, layout_.playing);
  LoadInto(engine, digits_, layout_.perNum);
  // Row pictures and their "_on" hover versions are loaded only for the character viewer, which
  // also resets the chosen looks.
  if (layout_.type == kViewCharacter) {
    for (size_t i = 0; i < rowPictures_.size(); ++i) {
      LoadInto(engine, rowPictures_[i], kRowPictureNames[i]);
      LoadInto(engine, rowPicturesOn_[i], std::string(kRowPictureNames[i]) + "_on");
    }
    look_ = {};
  }
  // Every open, including a view switch or the return from a recollection, resets the track, shows
  // the controls and clears all fades.
  track_ = 0;
  hidden_ = false;
  fade_ = {};
  hover_ = 0;
  engine.state.gameMode = kModeViewer;
  ShowPage(engine, 0);
  // Sets the highlight for wherever the mouse already is.
  Hover(engine);
}

void ViewerScreen::Leave(Engine& engine) {
  ReleaseAll(engine);
  engine.state.gameMode = kModeStory;
  PlayContext(engine) = 0;
  // Leaving puts the story back in mode kModeStory with play context 0.
  SVar(engine, svar::kSaveControl) = 2;  // no saving or loading until the script says otherwise
  UpdateMenuItems(engine, 2);
  // The music room's pause ends with the viewer: nothing outside it could resume the music.
  ResumeBgm(engine);
  // Removes the end-recollection menu item that StartRecollection may have added.
  if (engine.platform != nullptr) engine.platform->MenuDeleteItem(menu_text::kEndRecollection);
}

void ViewerScreen::Close(Engine& engine) { Leave(engine); }

void ViewerScreen::StartRecollection(Engine& engine, const std::vector<std::string>& fields) {
  // Field 1 of a scene item names where the scene starts; e.g. "S01.L2" becomes "S01:L2".
  std::string target = fields.size() > 1 ? fields[1] : std::string();
  if (target.empty()) return;
  // "SCRIPT.LABEL" starts the script at its label.
  if (const size_t dot = target.find('.'); dot != std::string::npos) target[dot] = ':';
  ResetPresentation(engine);  // leaves the viewer
  ClearBacklog(engine.text.backlog);
  // Play context 2 marks a running recollection; EndRecollection and Leave set it back to 0.
  PlayContext(engine) = 2;
  // The scene runs as a call on a stack of its own: its END, RETURN or the end of its code
  // ends it, while the calls it makes return into it. The story's stack is kept aside.
  if (!CallOnEmptyStack(engine, target)) {
    // A call that fails goes straight back to the viewer.
    EndRecollection(engine);
    return;
  }
  SetBackground(engine, "S000", kOpenTransition);
  // The end-recollection menu item is added only while screenState is 0.
  if (engine.platform != nullptr && engine.state.screenState == 0) {
    engine.platform->MenuAddItem(menu_text::kExit, menu_text::kEndRecollection);
  }
}

void ViewerScreen::EndRecollection(Engine& engine) {
  // returning_ makes any call that arrives while this one runs return at once.
  if (returning_) return;
  returning_ = true;
  PlayContext(engine) = 0;
  // The presentation is cleared and the story place restored before OpenView keeps a new story
  // place and rebuilds the view, so the viewer reopens on the view it left, with item states
  // recomputed from any flags the scene set.
  ResetPresentation(engine);
  if (engine.platform != nullptr) engine.platform->MenuDeleteItem(menu_text::kEndRecollection);
  SetBackground(engine, "S000", -1);
  ReturnToStoryPlace(engine, storyPlace_);
  OpenView(engine, view_);
  returning_ = false;
}

// ---- Pages -------------------------------------------------------------------------------------

const std::string& ViewerScreen::FrameName() const {
  // A page index past the last page, or a page without its own frame, falls back to the view's
  // frame.
  const ViewPage* page = page_ < static_cast<int>(layout_.pages.size()) ? &layout_.pages[static_cast<size_t>(page_)] : nullptr;
  return page != nullptr && !page->frame.empty() ? page->frame : layout_.frame;
}

void ViewerScreen::ShowPage(Engine& engine, int page) {
  // The caption is released with the page, so captionSlot_ is reset to let RenderCaption draw
  // again.
  ReleasePage(engine);
  page_ = page;
  captionSlot_ = 0;
  const ViewPage* own = page_ < static_cast<int>(layout_.pages.size()) ? &layout_.pages[static_cast<size_t>(page_)] : nullptr;
  if (layout_.type == kViewCharacter) {
    // Its "GRA" names the backgrounds to choose from, not page images.
    LoadCharacterLooks(engine);
    return;
  }
  // A page's own base decides base and extra together, while FrameName picks the frame on its own,
  // so a page may override only its frame.
  const bool ownImages = own != nullptr && !own->base.empty();
  LoadInto(engine, base_, ownImages ? own->base : layout_.base);
  LoadInto(engine, frame_, FrameName());
  LoadInto(engine, extra_, ownImages ? own->extra : layout_.extra);
  // Without a page block there are no items, hence no thumbnails.
  if (own == nullptr) return;
  for (size_t k = 1; k <= kViewSlots; ++k) {
    // items_.pages has one entry per layout page, so `own` being set means this index is valid.
    const ItemState& item = items_.pages[static_cast<size_t>(page_)][k];
    // Locked and partly items show plates, so only unlocked ones need thumbnails.
    if (item.state != kItemUnlocked) continue;
    const std::vector<std::string>& fields = own->items[k];
    // The thumbnail: field 0 of a gallery item, field 3 of a scene.
    const size_t field = layout_.type == kViewScenes ? 3 : 0;
    // A scene item with fewer than four fields gets no thumbnail.
    if (field < fields.size()) LoadInto(engine, thumbs_[k], PictureKey(fields[field]));
  }
}

void ViewerScreen::ReleasePage(Engine& engine) {
  for (WindowPicture* p : {&base_, &frame_, &extra_, &caption_}) ReleaseWindowPicture(engine, *p);
  for (WindowPicture& thumb : thumbs_) ReleaseWindowPicture(engine, thumb);
}

void ViewerScreen::ReleaseAll(Engine& engine) {
  // Closes any shown picture before freeing the pictures below.
  display_.Close(engine);
  ReleasePage(engine);
  for (WindowPicture* p : {&plate_, &plate2_, &playing_, &digits_, &lookBody_, &lookFace_, &lookBack_}) {
    ReleaseWindowPicture(engine, *p);
  }
  for (auto* row : {&rowPictures_, &rowPicturesOn_}) {
    for (WindowPicture& p : *row) ReleaseWindowPicture(engine, p);
  }
  for (WindowPicture& p : rowLabels_) ReleaseWindowPicture(engine, p);
}

// Recreates the graphics of the same pictures ReleaseAll frees, from the images they keep.
void ViewerScreen::RebuildGraphics(Engine& engine) {
  for (WindowPicture* p : {&base_, &frame_, &extra_, &caption_, &plate_, &plate2_, &playing_, &digits_, &lookBody_,
                           &lookFace_, &lookBack_}) {
    Remake(engine, *p);
  }
  for (WindowPicture& p : thumbs_) Remake(engine, p);
  for (auto* row : {&rowPictures_, &rowPicturesOn_}) {
    for (WindowPicture& p : *row) Remake(engine, p);
  }
  for (WindowPicture& p : rowLabels_) Remake(engine, p);
  display_.Rebuild(engine);
}

// ---- Hover ---------------------------------------------------------------------------------------

ViewRect ViewerScreen::SlotRect(int slot) const {
  // slot must lie in 1..kViewSlots, since it indexes layout_.slots directly.
  const ViewPoint& at = layout_.slots[static_cast<size_t>(slot)];
  if (!at.set) return {};
  // Every slot has the THM_SIZE size: a slot at (100,50) with 120x90 covers x 100..219 and y
  // 50..139, as Contains excludes x2 and y2.
  return {at.x, at.y, at.x + layout_.thumbWidth, at.y + layout_.thumbHeight, true};
}

ViewRect ViewerScreen::HoverRect(int code) const {
  // Codes 1..50 are slots; the later ranges are buttons, switches, page buttons and character
  // arrows, and any other code gives an unset rect.
  if (code >= 1 && code <= kViewSlots) return SlotRect(code);
  if (code >= kHoverButtons && code < kHoverButtons + kViewButtonCount) {
    return layout_.buttons[static_cast<size_t>(code - kHoverButtons)];
  }
  if (code >= kHoverSwitches && code < kHoverSwitches + kViewSwitches) {
    return layout_.switches[static_cast<size_t>(code - kHoverSwitches)];
  }
  if (code >= kHoverPages && code < kHoverPages + kViewPageButtons) {
    return layout_.pageButtons[static_cast<size_t>(code - kHoverPages)];
  }
  if (code >= kHoverArrows && code < kHoverCodes && layout_.type == kViewCharacter) {
    // Arrow codes come in pairs per row: even offsets are left arrows at selX[0], odd ones right
    // arrows at selX[2]; offset 5 is row 2's right arrow at y = selY[0] + 2 * selY[1].
    const int row = (code - kHoverArrows) / 2;
    const int x = (code - kHoverArrows) % 2 == 0 ? layout_.selX[0] : layout_.selX[2];
    const int y = layout_.selY[0] + layout_.selY[1] * row;
    return {x, y, x + layout_.selX[3], y + layout_.selY[1], true};
  }
  return {};
}

int ViewerScreen::HitTest(const Engine&, int x, int y) const {
  // Slots are tested before buttons, so a playable slot overlapping a button wins; locked and
  // absent slots are passed over.
  if (page_ < static_cast<int>(items_.pages.size())) {
    const auto& states = items_.pages[static_cast<size_t>(page_)];
    for (int k = 1; k <= kViewSlots; ++k) {
      if (IsPlayable(states[static_cast<size_t>(k)].state) && SlotRect(k).Contains(x, y)) return k;
    }
  }
  for (int code = kHoverButtons; code < kHoverCodes; ++code) {
    // Codes between the last button and the first switch are unused.
    if (code >= kHoverButtons + kViewButtonCount && code < kHoverSwitches) continue;
    if (HoverRect(code).Contains(x, y)) return code;
  }
  return 0;
}

// What a reader says for a hover code: an item's caption where the page gives one; a button,
// view switch or page button by the game's "_sys_mes" words ("VIEW_" and the button's name in
// the view file: "VIEW_EXIT", "VIEW_M1", "VIEW_P2").
std::string ViewerScreen::FocusWords(Engine& engine, int code) const {
  constexpr const char* kButtonKeys[kViewButtonCount] = {"NEXT", "PREV", "EXIT", "PAUSE", "PLAY", "HIDE"};
  constexpr const char* kButtonWords[kViewButtonCount] = {"next", "previous", "back", "pause", "play", "hide"};
  if (code >= 1 && code <= kViewSlots) {
    if (page_ < static_cast<int>(layout_.pages.size())) {
      const std::vector<std::string>& fields = layout_.pages[static_cast<size_t>(page_)].items[static_cast<size_t>(code)];
      // Field 2 of an item is its caption; without one the item is read as "item k".
      if (fields.size() >= 3 && !fields[2].empty()) return fields[2];
    }
    return "item " + std::to_string(code);
  }
  // Codes reaching here lie in the button, switch, page or arrow ranges; e.g. code kHoverButtons +
  // 2 looks up "VIEW_EXIT" with "back" as fallback.
  if (code < kHoverSwitches) {
    const int button = code - kHoverButtons;
    return SystemWords(engine, std::string("VIEW_") + kButtonKeys[button], kButtonWords[button]);
  }
  if (code < kHoverPages) {
    const std::string number = std::to_string(code - kHoverSwitches);
    return SystemWords(engine, "VIEW_M" + number, "view " + number);
  }
  if (code < kHoverArrows) {
    // Page buttons are numbered from 1, so the first is "VIEW_P1".
    const std::string number = std::to_string(code - kHoverPages + 1);
    return SystemWords(engine, "VIEW_P" + number, "page " + number);
  }
  return (code - kHoverArrows) % 2 == 0 ? "previous" : "next";
}

// The page's playable items, then the buttons, view switches, page buttons and the character
// viewer's arrows, in the order a click finds them. A shown picture or a hidden screen has none:
// Return then clicks on as the mouse would.
void ViewerScreen::FocusItems(Engine& engine, FocusList& list) {
  if (display_.Open() || hidden_) return;
  if (page_ < static_cast<int>(items_.pages.size())) {
    const auto& states = items_.pages[static_cast<size_t>(page_)];
    for (int k = 1; k <= kViewSlots; ++k) {
      if (!IsPlayable(states[static_cast<size_t>(k)].state)) continue;
      const ViewRect r = SlotRect(k);
      list.Add(r.x1, r.y1, r.x2, r.y2, FocusWords(engine, k));
    }
  }
  for (int code = kHoverButtons; code < kHoverCodes; ++code) {
    if (code >= kHoverButtons + kViewButtonCount && code < kHoverSwitches) continue;
    const ViewRect r = HoverRect(code);
    // Only rects the layout sets are listed; arrows appear only in the character viewer, since
    // HoverRect leaves them unset elsewhere.
    if (r.set) list.Add(r.x1, r.y1, r.x2, r.y2, FocusWords(engine, code));
  }
}

void ViewerScreen::SetHover(Engine& engine, int code) {
  if (code == hover_) return;
  // The code left behind starts fading out over kViewerFadeFrames frames, or at once when FADETYPE
  // is 1.
  if (hover_ != 0) fade_[static_cast<size_t>(hover_)] = layout_.fadeAtOnce ? 0 : kViewerFadeFrames;
  hover_ = code;
  // A newly hovered code drops any fade it still had, since it is drawn at full strength.
  if (code != 0) fade_[static_cast<size_t>(code)] = 0;
  // Only the scene view has captions; moving off the slots passes 0, which clears the caption.
  if (layout_.type == kViewScenes) RenderCaption(engine, code >= 1 && code <= kViewSlots ? code : 0);
}

bool ViewerScreen::Hover(Engine& engine) {
  // While a picture is shown or the screen is hidden, the hover stays as it is.
  if (display_.Open() || hidden_) return true;
  SetHover(engine, HitTest(engine, engine.state.mouseX, engine.state.mouseY));
  return true;
}

void ViewerScreen::RenderCaption(Engine& engine, int slot) {
  // captionSlot_ caches the drawn slot, so hovering the same slot again does not redraw the text.
  if (slot == captionSlot_) return;
  captionSlot_ = slot;
  ReleaseWindowPicture(engine, caption_);
  if (slot == 0 || !layout_.caption.set || page_ >= static_cast<int>(layout_.pages.size())) return;
  const std::vector<std::string>& fields = layout_.pages[static_cast<size_t>(page_)].items[static_cast<size_t>(slot)];
  if (fields.size() < 3 || fields[2].empty()) return;
  // A 640x32 bitmap filled with 0,0,0,0, then field 2 drawn at (0,2) in text colour 0 at size 24.
  caption_ = MakeFilledPicture(engine, kCaptionWidth, kCaptionHeight, 0, 0, 0, 0);
  DrawStringSized(engine, fields[2], 0, 2, caption_.image, static_cast<uint32_t>(SVar(engine, svar::kTextColour0)),
                  kCaptionSize, kCaptionSize);
  RemakeGraphic(engine, caption_);
}

// ---- Clicks ----------------------------------------------------------------------------------------

bool ViewerScreen::Press(Engine& engine, int buttons) {
  // Right click closes a shown picture, otherwise it leaves the viewer.
  if ((buttons & platform::kMouseRight) != 0) {
    if (display_.Open()) {
      display_.Close(engine);
      Hover(engine);
    } else {
      Leave(engine);
    }
    return true;
  }
  // Other buttons are taken and do nothing.
  if ((buttons & platform::kMouseLeft) == 0) return true;
  if (display_.Open()) {
    // Left click steps through the shown pictures; once the display closes, the hover is restored.
    display_.Next(engine);
    if (!display_.Open()) Hover(engine);
    return true;
  }
  // A click on the hidden screen only brings the controls back.
  if (hidden_) {
    hidden_ = false;
    Hover(engine);
    return true;
  }
  Click(engine, HitTest(engine, engine.state.mouseX, engine.state.mouseY));
  return true;
}

void ViewerScreen::Click(Engine& engine, int code) {
  // pages is at least 1, so the modulo never divides by zero: with 3 pages, Prev on page 0 gives
  // (0 - 1 + 3) % 3 = 2.
  const int pages = std::max(1, static_cast<int>(layout_.pages.size()));
  if (code >= 1 && code <= kViewSlots) {
    ClickItem(engine, code);
  } else if (code == kHoverButtons + kButtonNext || code == kHoverButtons + kButtonPrev) {
    const int delta = code == kHoverButtons + kButtonNext ? 1 : -1;
    // In the music room, Next and Prev step through tracks instead of pages.
    if (layout_.type == kViewMusic) {
      StepTrack(engine, delta);
    } else {
      ShowPage(engine, (page_ + delta + pages) % pages);
      Hover(engine);
    }
  } else if (code == kHoverButtons + kButtonExit) {
    // Exit from the music room stops its music before leaving.
    if (layout_.type == kViewMusic) PlayBgm(engine, 0);
    Leave(engine);
  } else if (code == kHoverButtons + kButtonPause && layout_.type == kViewMusic) {
    PauseButton(engine);
  } else if (code == kHoverButtons + kButtonPlay && layout_.type == kViewMusic) {
    PlayButton(engine);
  } else if (code == kHoverButtons + kButtonHide) {
    // The hover is cleared first so no highlight or caption stays on the hidden screen.
    SetHover(engine, 0);
    hidden_ = true;
  } else if (code >= kHoverSwitches && code < kHoverSwitches + kViewSwitches) {
    // A switch reopens the viewer on view 0..9, reloading script and layout.
    OpenView(engine, code - kHoverSwitches);
  } else if (code >= kHoverPages && code < kHoverPages + kViewPageButtons) {
    // Page buttons beyond the existing pages are ignored.
    if (code - kHoverPages < pages) {
      ShowPage(engine, code - kHoverPages);
      Hover(engine);
    }
  } else if (code >= kHoverArrows && code < kHoverCodes) {
    // Arrow offset / 2 is the row; an even offset steps back, an odd one forward.
    StepCharacter(engine, (code - kHoverArrows) / 2, (code - kHoverArrows) % 2 == 0 ? -1 : 1);
  }
}

void ViewerScreen::ClickItem(Engine& engine, int slot) {
  const std::vector<std::string>& fields = layout_.pages[static_cast<size_t>(page_)].items[static_cast<size_t>(slot)];
  switch (layout_.type) {
    case kViewGallery: {
      std::vector<std::string> seen;
      // Only pictures already seen go to the display, in field order up to the first empty field:
      // with a, b, c where only a and c are flagged, it shows a then c.
      for (size_t f = FirstPictureField(catalogue_); f < fields.size() && !fields[f].empty(); ++f) {
        if (ViewerFlag(engine.save.viewerFlags.data(), catalogue_.Find(fields[f]))) seen.push_back(fields[f]);
      }
      SetHover(engine, 0);
      // The display gets the slot's rect and the LOOP setting.
      display_.Start(engine, std::move(seen), SlotRect(slot), layout_.loop);
      break;
    }
    case kViewScenes:
      StartRecollection(engine, fields);
      break;
    case kViewMusic:
      PlayTrack(engine, TrackOf(slot));
      break;
    default:
      break;  // a display-only list does nothing
  }
}

// ---- Music room --------------------------------------------------------------------------------

int ViewerScreen::TrackOf(int slot) const {
  const std::vector<std::string>& fields = layout_.pages[static_cast<size_t>(page_)].items[static_cast<size_t>(slot)];
  // Field 0 gives the piece number; empty, zero or negative falls back to the slot number, so slot
  // 4 without a number plays piece 4.
  const int number = fields.empty() ? 0 : ParseNumber(fields[0]);
  return number > 0 ? number : slot;
}

void ViewerScreen::PlayTrack(Engine& engine, int number) {
  track_ = number;
  if (SVar(engine, svar::kCurrentMusic) == number) PlayBgm(engine, 0);  // the same piece from its start
  PlayBgm(engine, number);
}

void ViewerScreen::StepTrack(Engine& engine, int delta) {
  // The highest slot number holding an item on any page bounds the tracks: with highest 12, Next
  // from 12 plays 1 and Prev from 1 plays 12.
  int highest = 0;
  for (const auto& page : items_.pages) {
    for (int k = 1; k <= kViewSlots; ++k) {
      if (page[static_cast<size_t>(k)].state != kItemAbsent) highest = std::max(highest, k);
    }
  }
  // With no items at all there is nothing to step to.
  if (highest == 0) return;
  int next = track_ + delta;
  if (next > highest) next = 1;
  if (next < 1) next = highest;
  PlayTrack(engine, next);
}

void ViewerScreen::PlayButton(Engine& engine) {
  // Play resumes a paused piece, stops one that plays, and otherwise plays the last track or track
  // 1.
  if (BgmPaused(engine)) {
    ResumeBgm(engine);
  } else if (SVar(engine, svar::kCurrentMusic) != 0) {
    PlayBgm(engine, 0);
  } else {
    PlayTrack(engine, track_ > 0 ? track_ : 1);
  }
}

void ViewerScreen::PauseButton(Engine& engine) {
  BgmPaused(engine) ? ResumeBgm(engine) : PauseBgm(engine);
}

// ---- Frame and drawing ---------------------------------------------------------------------------

void ViewerScreen::Frame(Engine& engine) {
  // Frames lost to lag count down too, so fades keep their length when frames are dropped.
  const int frames = 1 + engine.state.lagFrames;
  for (int& left : fade_) left = std::max(0, left - frames);
  display_.Step(frames);
}

void ViewerScreen::DrawHighlight(Engine& engine, int code, int opacity) {
  // Highlights are cut from the frame picture: the part of the frame under the rect is drawn over
  // the page, so a view without a frame shows no highlights.
  if (frame_.graphic < 0) return;
  const ViewRect r = HoverRect(code);
  if (!r.set) return;
  platform::Renderer& renderer = engine.platform->renderer();
  renderer.SetBlendMode(platform::BlendMode::Alpha, opacity);
  renderer.DrawGraphicRect(frame_.graphic, r.x1, r.y1, r.x2 - r.x1, r.y2 - r.y1, engine.state.letterboxX + r.x1,
                           engine.state.letterboxY + r.y1, true);
}

void ViewerScreen::DrawNumber(Engine& engine, int value, int digits, bool blankLeading, ViewPoint at) {
  if (digits_.graphic < 0) return;
  // The digit picture stacks 0..9 from top to bottom, each a tenth of its height.
  const int w = digits_.width, h = digits_.height / 10;
  platform::Renderer& renderer = engine.platform->renderer();
  // Digits are drawn right to left; with blankLeading, drawing stops once the value left is 0
  // after the lowest place, so 7 in 3 places shows only "7" at the right and 0 still shows one
  // "0".
  for (int i = digits - 1, v = value; i >= 0; --i, v /= 10) {
    if (blankLeading && v == 0 && i < digits - 1) break;
    renderer.DrawGraphicRect(digits_.graphic, 0, (v % 10) * h, w, h, engine.state.letterboxX + at.x + i * w,
                             engine.state.letterboxY + at.y, true);
  }
}

void ViewerScreen::DrawCounter(Engine& engine) {
  // Only galleries and scene views with PER_POS and at least one counted item show a counter,
  // which also keeps the division below from dividing by zero.
  if ((layout_.type != kViewGallery && layout_.type != kViewScenes) || !layout_.perPos.set || items_.total <= 0) return;
  engine.platform->renderer().SetBlendMode(platform::BlendMode::Alpha, 255);
  if (!layout_.perMPos.set) {
    // Without PER_MPOS the counter is a percentage: 7 of 20 seen gives 7 * 100 / 20 = 35.
    DrawNumber(engine, items_.seen * 100 / items_.total, 3, true, layout_.perPos);
    return;
  }
  // With PER_MPOS, seen and total share the width of total: 7 of 120 are both drawn in three
  // places.
  const int digits = static_cast<int>(std::to_string(items_.total).size());
  DrawNumber(engine, items_.seen, digits, true, layout_.perPos);
  DrawNumber(engine, items_.total, digits, true, layout_.perMPos);
}

void ViewerScreen::Draw(Engine& engine) {
  platform::Renderer& renderer = engine.platform->renderer();
  const int ox = engine.state.letterboxX, oy = engine.state.letterboxY;
  auto draw = [&](const WindowPicture& p, int x, int y) {
    if (p.graphic >= 0) renderer.DrawGraphic(p.graphic, ox + x, oy + y, true);
  };
  renderer.SetBlendMode(platform::BlendMode::Alpha, 255);
  // A shown picture that is not zooming covers the page, so only it is drawn; while it zooms, the
  // page is drawn beneath it.
  if (display_.Open() && !display_.Zooming()) {
    display_.Draw(engine);
    return;
  }
  if (layout_.type == kViewCharacter) {
    DrawCharacterViewer(engine);
  } else {
    draw(base_, 0, 0);
    if (page_ < static_cast<int>(items_.pages.size())) {
      const auto& states = items_.pages[static_cast<size_t>(page_)];
      const int music = SVar(engine, svar::kCurrentMusic);
      for (int k = 1; k <= kViewSlots; ++k) {
        const ViewPoint& at = layout_.slots[static_cast<size_t>(k)];
        const int state = states[static_cast<size_t>(k)].state;
        if (!at.set || state == kItemAbsent) continue;
        // Locked items show PLATE, partly ones PLATE2, unlocked ones their thumbnail.
        const WindowPicture& picture = state == kItemLocked ? plate_ : state == kItemPartly ? plate2_ : thumbs_[static_cast<size_t>(k)];
        // The music room marks the piece that plays (paused or not) with its own plate.
        const bool playing = layout_.type == kViewMusic && playing_.graphic >= 0 && music != 0 && TrackOf(k) == music;
        draw(playing ? playing_ : picture, at.x, at.y);
      }
    }
    draw(extra_, 0, 0);
  }
  // Hiding removes the counter, highlights and caption but keeps the page.
  if (!hidden_) {
    DrawCounter(engine);
    for (int code = 1; code < kHoverCodes; ++code) {
      const int left = fade_[static_cast<size_t>(code)];
      // Each fading code other than the hovered one is drawn at 16 opacity per frame left, e.g. 10
      // frames left give 160.
      if (left > 0 && code != hover_) DrawHighlight(engine, code, 16 * left);
    }
    // The current page's button is lit when the layout sets it; page_ is clamped so it can index
    // pageButtons.
    if (layout_.pageButtons[static_cast<size_t>(std::min(page_, kViewPageButtons - 1))].set) {
      DrawHighlight(engine, kHoverPages + page_, 255);
    }
    // The hovered code is drawn last, at full opacity.
    if (hover_ != 0) DrawHighlight(engine, hover_, 255);
    if (caption_.graphic >= 0) {
      renderer.SetBlendMode(platform::BlendMode::Alpha, 255);
      draw(caption_, layout_.caption.x, layout_.caption.y);
    }
  }
  renderer.SetBlendMode(platform::BlendMode::Alpha, 255);
  // A zooming display is drawn last, over the page and its highlights.
  if (display_.Open()) display_.Draw(engine);
}

}  // namespace tova

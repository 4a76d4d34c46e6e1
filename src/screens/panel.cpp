/*
 * Shows one modal question or notice at a time and handles character-name entry. Each kind has a
 * default text, converted from UTF-8 to Shift-JIS, which the game's "_sys_mes" lines can replace;
 * keys that are not the panel's own are kept as words for other screens. Open and AskName both go
 * through OpenWithText, which loads the pictures, centres the panel, places the buttons, draws the
 * text into the panel picture and sets engine.state.dialogActive to the kind; Close clears it
 * again. Press and Key read the hovered button and close the panel before running the answer. Name
 * entry collects Shift-JIS bytes in typed_, and ConfirmName or CancelName stores the result
 * through SetCharacterName.
 */
#include "screens/panel.h"

#include "app/engine.h"
#include "app/focus.h"
#include "app/load_settings.h"
#include "app/menu_items.h"
#include "app/run_frame.h"
#include "archive/load_script_image.h"
#include "platform/keymap.h"
#include "platform/sjis.h"
#include "screens/save_screen.h"
#include "script/param_helpers.h"
#include "script/script_slots.h"
#include "text/small_font.h"
#include "text/window_pictures.h"

namespace tova {

namespace {

using platform::kMouseLeft;
using platform::kMouseRight;

// Each byte of text is drawn kTextSize / 2 = 8 pixels wide, so a double-byte character takes 16;
// the centring and the typed field both count on this.
constexpr int kTextSize = 16;       // the panel's texts are drawn in the small font
constexpr int kLinePitch = 32;
constexpr int kTitleTransition = 133;

// Default texts of the kinds (UTF-8) and their "_sys_mes" keys.
struct PanelMessage {
  int kind;
  const char* key;
  const char* text;
};
// Lookups are linear by kind, so the order does not matter, but each kind must lie in
// 1..kPanelKinds because the constructor indexes texts_ by it.
constexpr PanelMessage kMessages[] = {
    {kPanelName, "CONFIRM_CHANGE_NAME", "名前を変更しますか？"},
    {kPanelExit, "CONFIRM_EXIT", "ゲームを終了しますか？"},
    {kPanelTitle, "CONFIRM_TITLE", "タイトルへ戻りますか？"},
    {kPanelOverwriteSave, "CONFIRM_OVERSAVE", "上書きしますか？"},
    {kPanelDelete, "CONFIRM_DELETE", "削除しますか？"},
    {kPanelSaved, "CONFIRM_SAVED", "セーブしました"},
    {kPanelLoad, "CONFIRM_LOAD", "ロードしますか？"},
    {kPanelEndRecollection, "CONFIRM_KAISO", "回想を終了しますか？"},
    {kPanelOverwriteCopy, "CONFIRM_OVERCOPY", "上書きコピーしますか？"},
    {kPanelCantSave, "CONFIRM_CANTSAVE", "通常セーブ不可ページです"},
};

// Half-open rectangle: a point at x + w or y + h is outside.
bool Inside(int x, int y, int w, int h, int px, int py) { return px >= x && px < x + w && py >= y && py < y + h; }

// Always returns at least one line: "" gives {""}, and "a\n" gives {"a", ""}, so a trailing
// newline counts as a line when the text is centred.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// A byte in these ranges starts a two-byte Shift-JIS character.
bool LeadByte(uint8_t c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Drops the last character (one or two bytes) of a Shift-JIS text.
void DropLastCharacter(std::string& sjis) {
  // Walks whole characters and remembers where the last one starts: for "A" followed by a two-byte
  // character, last ends at 1 and the text is cut to "A". An empty text is left as it is.
  size_t last = 0;
  for (size_t i = 0; i < sjis.size(); i += LeadByte(static_cast<uint8_t>(sjis[i])) ? 2 : 1) last = i;
  if (!sjis.empty()) sjis.resize(last);
}

}  // namespace

std::string PanelText(int kind) {
  for (const PanelMessage& message : kMessages) {
    // A kind whose text will not convert gives an empty text, and so does a kind that is not in
    // the table.
    if (message.kind == kind) return platform::Utf8ToSjis(message.text).value_or("");
  }
  return {};
}

const char* PanelTextKey(int kind) {
  for (const PanelMessage& message : kMessages) {
    if (message.kind == kind) return message.key;
  }
  // An unknown kind gives an empty key, never a null pointer.
  return "";
}

std::string DefaultNamePrompt() { return PanelText(kPanelName); }

// Steps two bytes at a time, so every character must be two bytes from the start. An empty text
// counts as true, and a lead byte with nothing after it counts as false.
bool AllDoubleByte(const std::string& sjis) {
  for (size_t i = 0; i < sjis.size(); i += 2) {
    if (!LeadByte(static_cast<uint8_t>(sjis[i])) || i + 1 >= sjis.size()) return false;
  }
  return true;
}

void SetCharacterName(Engine& engine, int k, const std::string& sjis) {
  engine.vars.strings[k] = sjis;
  engine.config.names[k] = sjis;
  bool changed = false;
  // Names count as changed when any of variables 0..3 differs from its default in 10..13.
  for (int i = 0; i < 4; ++i) changed = changed || engine.vars.strings[i] != engine.vars.strings[10 + i];
  // Changed names make the voices look for their alternate ("X") recordings.
  SVar(engine, svar::kNamesChanged) = changed ? 1 : 0;
  engine.config.namesChanged = changed ? 1 : 0;
  // Only names k..3 are written back to the registry.
  for (int i = k; i < 4; ++i) WriteRegistryString(engine, "NAME" + std::to_string(i + 1), engine.vars.strings[i]);
}

void LoadSystemMessages(Engine& engine) {
  // Without a registered panel overlay nothing is read.
  auto* panel = dynamic_cast<ConfirmPanel*>(Overlay(engine, kOverlayPanel));
  if (panel == nullptr) return;
  // A game without the file keeps the defaults: not an error.
  const char* name = "_sys_mes";
  std::optional<ScriptImage> image = LoadScriptImage(engine.archives, name);
  // The file is loaded into the data slot, replacing whatever script that slot held.
  if (!image || !LoadScriptBytes(engine, kDataSlot, name, image->bytes.data(), image->length, image->readFlagBase)) {
    return;
  }
  std::vector<std::pair<std::string, std::string>> words;
  // Each non-empty line gives a key in field 0 and a text in field 1. A key matching a panel
  // message replaces that kind's text, and a later duplicate wins. Any other non-empty key goes to
  // the words, where Words returns the first duplicate.
  for (const std::string& line : engine.script.slots[kDataSlot].script.strings) {
    if (line.empty()) continue;
    const std::string key = FieldText(line, 0);
    bool panelText = false;
    for (const PanelMessage& message : kMessages) {
      if (key != message.key) continue;
      panel->SetText(message.kind, FieldText(line, 1));
      panelText = true;
    }
    if (!panelText && !key.empty()) words.emplace_back(key, FieldText(line, 1));
  }
  panel->SetWords(std::move(words));
}

std::string SystemWords(Engine& engine, const std::string& key, std::string fallback) {
  auto* panel = dynamic_cast<ConfirmPanel*>(Overlay(engine, kOverlayPanel));
  const std::string* words = panel != nullptr ? panel->Words(key) : nullptr;
  // An empty text from the game counts as none, so the fallback is used.
  return words != nullptr && !words->empty() ? *words : std::move(fallback);
}

const std::string* ConfirmPanel::Words(const std::string& key) const {
  for (const auto& [name, text] : words_) {
    if (name == key) return &text;
  }
  return nullptr;
}

ConfirmPanel::ConfirmPanel() {
  // texts_ has kPanelKinds + 1 entries, so kinds index it directly and entry 0 stays empty.
  for (const PanelMessage& message : kMessages) texts_[static_cast<size_t>(message.kind)] = PanelText(message.kind);
}

// A name entry has no YES and shows its second button as OK; only the "saved" notice has no
// buttons at all.
bool ConfirmPanel::HasYes() const { return kind_ != kPanelSaved && kind_ != kPanelCantSave && kind_ != kPanelName; }
bool ConfirmPanel::HasNo() const { return kind_ != kPanelSaved; }

void ConfirmPanel::Open(Engine& engine, int kind) {
  // Kinds out of range are ignored; a name entry opened this way uses the default prompt for name
  // 0.
  if (kind < 1 || kind > kPanelKinds) return;
  if (kind == kPanelName) {
    AskName(engine, {}, 0);
    return;
  }
  OpenWithText(engine, kind, Text(kind));
}

void ConfirmPanel::AskName(Engine& engine, const std::string& prompt, int k) {
  // The index is clamped: 7 becomes 3 and -1 becomes 0.
  nameIndex_ = std::max(0, std::min(3, k));
  typed_.clear();
  OpenWithText(engine, kPanelName, prompt.empty() ? Text(kPanelName) : prompt);
  // OpenWithText returns without changing kind_ while another panel is showing. The input method
  // is placed where DrawTyped draws the field.
  if (kind_ == kPanelName) engine.platform->StartTextInput(x_ + 80, y_ + 3 * panel_.height / 4 - 20);
}

void ConfirmPanel::OpenWithText(Engine& engine, int kind, const std::string& text) {
  // Panels never stack: the call is dropped while one is showing.
  if (engine.state.dialogActive != 0) return;
  engine.inputCalls.playSystemSound(engine, 5);
  engine.state.autoMode = 0;
  engine.state.skipMode = 0;
  kind_ = kind;
  hovered_ = 0;
  fadeFrame_ = 0;
  // Every open reloads the pictures, so text drawn into the last panel picture never builds up;
  // Close releases them all.
  back_ = LoadWindowPicture(engine, "sys_panel_back");
  panel_ = LoadWindowPicture(engine, "sys_panel");
  yes_[0] = LoadWindowPicture(engine, "sys_panel_y1");
  yes_[1] = LoadWindowPicture(engine, "sys_panel_y2");
  no_[0] = LoadWindowPicture(engine, "sys_panel_n1");
  no_[1] = LoadWindowPicture(engine, "sys_panel_n2");
  ok_[0] = LoadWindowPicture(engine, "sys_panel_o1");
  ok_[1] = LoadWindowPicture(engine, "sys_panel_o2");
  const int pw = panel_.width;
  const int ph = panel_.height;
  // Centred: a 400-wide panel on an 800-wide screen sits at x = 200.
  x_ = (engine.state.screenWidth - pw) / 2;
  y_ = (engine.state.screenHeight - ph) / 2;
  buttonW_ = yes_[0].width;
  buttonH_ = yes_[0].height;
  const int* offsets = engine.config.panelLayout;
  // YES is centred on the panel's left quarter and NO on its right quarter, 16 pixels above the
  // bottom, then shifted by panelLayout offsets 0..3. For x 200, width 400, a 100-wide button and
  // zero offsets: yesX 250, noX 450.
  yesX_ = x_ + pw / 4 + offsets[0] - buttonW_ / 2;
  yesY_ = y_ + ph - buttonH_ + offsets[1] - 16;
  noX_ = x_ + 3 * pw / 4 + offsets[2] - buttonW_ / 2;
  noY_ = y_ + ph - buttonH_ + offsets[3] - 16;
  // The question, line by line, each centred on the panel picture around the text top.
  platform::Renderer& renderer = engine.platform->renderer();
  // The text is drawn only when the panel has CPU pixels; RemakeGraphic then makes its graphic
  // again from them.
  if (uint8_t* pixels = renderer.SoftImagePixels(panel_.image)) {
    const BgraView view{pixels, pw, ph, renderer.SoftImagePitch(panel_.image)};
    const std::vector<std::string> lines = SplitLines(text);
    const int n = static_cast<int>(lines.size());
    // Layout offset 6, when not zero, sets the text's centre line; otherwise it is a quarter of
    // the panel height.
    const int top = offsets[6] != 0 ? offsets[6] : ph / 4;
    for (int i = 0; i < n; ++i) {
      // A 20-byte line is 160 pixels wide, so on a 400-wide panel it starts at 120.
      const int tx = (pw - static_cast<int>(lines[i].size()) * kTextSize / 2) / 2;
      // The block is centred on top: one line sits at top, two at top - 16 and top + 16, three at
      // top - 32, top and top + 32.
      const int ty = top + kLinePitch * i - 16 * n + 16;
      DrawSmallText(engine.startup.smallFont, lines[i], tx, ty, view, 0xFFFFFFFFu, pw);
    }
    RemakeGraphic(engine, panel_);
  }
  engine.state.dialogActive = kind;
  UpdateMenuItems(engine, 3);
}

void ConfirmPanel::Release(Engine& engine) {
  for (WindowPicture* picture :
       {&back_, &panel_, &yes_[0], &yes_[1], &no_[0], &no_[1], &ok_[0], &ok_[1], &typedPicture_}) {
    ReleaseWindowPicture(engine, *picture);
  }
}

void ConfirmPanel::Close(Engine& engine) {
  // Does nothing when no panel is showing, so a second call is harmless.
  if (engine.state.dialogActive == 0) return;
  // Stops the text input that AskName started.
  if (kind_ == kPanelName) engine.platform->StopTextInput();
  Release(engine);
  engine.state.dialogActive = 0;
  kind_ = 0;
  UpdateMenuItems(engine, 0);
}

bool ConfirmPanel::Showing(Engine& engine) { return engine.state.dialogActive != 0 && kind_ != 0; }

bool ConfirmPanel::Hover(Engine& engine) {
  const int x = engine.state.mouseX;
  const int y = engine.state.mouseY;
  // Reset on each call. NO is tested after YES, so where the rectangles overlap NO wins.
  hovered_ = 0;
  if (HasYes() && Inside(yesX_, yesY_, buttonW_, buttonH_, x, y)) hovered_ = 1;
  if (HasNo() && Inside(noX_, noY_, buttonW_, buttonH_, x, y)) hovered_ = 2;
  return true;
}

bool ConfirmPanel::Press(Engine& engine, int buttons) {
  // Hit-testing again here makes a press count even when no pointer move came before it.
  Hover(engine);
  if ((buttons & kMouseRight) != 0) {
    // For a name entry this closes without SetCharacterName, unlike CancelName.
    Close(engine);
    return true;
  }
  // A left press off the buttons is swallowed so the panel keeps the input.
  if ((buttons & kMouseLeft) == 0 || hovered_ == 0) return true;
  if (kind_ == kPanelName) {
    if (hovered_ == 2) ConfirmName(engine);
    return true;
  }
  // Kind and button are copied because Close clears kind_; Confirm then runs with dialogActive at
  // 0, so it may open another panel.
  const int kind = kind_;
  const int button = hovered_;
  Close(engine);
  if (button == 1) Confirm(engine, kind);
  return true;
}

// YES then NO (or OK); a reader hears the question with each button.
void ConfirmPanel::FocusItems(Engine&, FocusList& list) {
  const std::string& question = kind_ == kPanelName ? std::string() : texts_[static_cast<size_t>(kind_)];
  if (HasYes()) list.Add(yesX_, yesY_, yesX_ + buttonW_, yesY_ + buttonH_, question + " YES");
  if (HasNo()) list.Add(noX_, noY_, noX_ + buttonW_, noY_ + buttonH_, question + (HasYes() ? " NO" : " OK"));
}

// Every key belongs to the panel while it is open; name entry reads Return, Backspace, Escape.
bool ConfirmPanel::Key(Engine& engine, int key) {
  if (kind_ != kPanelName) {
    // Escape and Return answer as the two mouse buttons do.
    if (key == platform::kKeyEscape) Press(engine, kMouseRight);
    // Return goes through Press, which hit-tests the pointer, so it answers only when the pointer
    // is over a button.
    if (key == platform::kKeyReturn || key == platform::kKeyNumpadEnter) Press(engine, kMouseLeft);
    return true;
  }
  // While the input method composes, these keys are its own.
  if (!engine.platform->TextComposition().empty()) return true;
  switch (key) {
    case platform::kKeyReturn:
    case platform::kKeyNumpadEnter: ConfirmName(engine); break;
    case platform::kKeyEscape: CancelName(engine); break;
    case platform::kKeyBackspace:
      DropLastCharacter(typed_);
      // DrawTyped makes the field again when it finds it without a graphic.
      ReleaseWindowPicture(engine, typedPicture_);
      break;
    default: break;
  }
  return true;
}

void ConfirmPanel::TypeText(Engine& engine, const std::string& utf8) {
  if (kind_ != kPanelName) return;
  const std::optional<std::string> sjis = platform::Utf8ToSjis(utf8);
  // Text that does not convert is ignored as a whole.
  if (!sjis) return;
  // Whole characters only, up to the name's byte limit.
  for (size_t i = 0; i < sjis->size();) {
    const size_t length = LeadByte(static_cast<uint8_t>((*sjis)[i])) ? 2 : 1;
    // Characters are never split: with 11 bytes typed, a two-byte character is refused.
    // Single-byte characters are accepted here, but ConfirmName turns them down.
    if (typed_.size() + length > static_cast<size_t>(kNameBytes)) break;
    typed_ += sjis->substr(i, length);
    i += length;
  }
  ReleaseWindowPicture(engine, typedPicture_);
}

void ConfirmPanel::ConfirmName(Engine& engine) {
  const int k = nameIndex_;
  // An empty entry keeps the default name from variable 10 + k.
  std::string name = typed_.empty() ? engine.vars.strings[10 + k] : typed_;
  // A name with a single-byte character is not taken: the entry goes on.
  if (!AllDoubleByte(name)) return;
  Close(engine);
  SetCharacterName(engine, k, name);
}

void ConfirmPanel::CancelName(Engine& engine) {
  const int k = nameIndex_;
  Close(engine);
  // Cancelling sets the default name, not the name the character had before.
  SetCharacterName(engine, k, engine.vars.strings[10 + k]);
}

void ConfirmPanel::Confirm(Engine& engine, int kind) {
  EngineState& state = engine.state;
  switch (kind) {
    case kPanelExit:
      ResetPresentation(engine);
      state.quitRequested = 1;
      break;
    case kPanelTitle:
      ResetPresentation(engine);
      PlayContext(engine) = 0;
      state.gameMode = kModeStory;
      engine.inputCalls.setBackground(engine, "S000", kTitleTransition);
      engine.inputCalls.runScriptFromStart(engine, "STITLE");
      break;
    case kPanelEndRecollection:
      // The recollection returns to its list.
      engine.calls.endRecollection(engine);
      break;
    case kPanelOverwriteSave:
    case kPanelDelete:
    case kPanelLoad:
    case kPanelOverwriteCopy:
      if (auto* screen = dynamic_cast<SaveLoadScreen*>(SystemScreenOf(engine, kScreenSaveLoad));
          screen != nullptr && state.systemScreen == kScreenSaveLoad) {
        screen->Answer(engine, kind);
      }
      break;
    default:
      break;
  }
}

void ConfirmPanel::DrawTyped(Engine& engine) {
  platform::Renderer& renderer = engine.platform->renderer();
  const std::string composition = engine.platform->TextComposition();
  const std::optional<std::string> shown = platform::Utf8ToSjis(composition);
  // The field is 144 pixels wide: 16 bytes at 8 pixels each plus a margin, which is room for the
  // 12-byte name limit.
  constexpr int kFieldWidth = 16 * 8 + 16;
  // The field is made again when it has no graphic, and on every frame while a composition is
  // shown, so the composition appears as it changes.
  if (typedPicture_.graphic < 0 || !composition.empty()) {
    ReleaseWindowPicture(engine, typedPicture_);
    typedPicture_ = MakeFilledPicture(engine, kFieldWidth, 20, 0, 0, 0, 160);
    if (uint8_t* pixels = renderer.SoftImagePixels(typedPicture_.image)) {
      const BgraView view{pixels, typedPicture_.width, typedPicture_.height, renderer.SoftImagePitch(typedPicture_.image)};
      DrawSmallText(engine.startup.smallFont, typed_, 4, 2, view, 0xFFFFFFFFu, kFieldWidth);
      // The composition still being typed, after the committed text, in yellow and underlined.
      const int at = 4 + static_cast<int>(typed_.size()) * 8;
      DrawSmallText(engine.startup.smallFont, shown.value_or(""), at, 2, view, 0xFFFFFF00u, kFieldWidth - at + 8);
      if (shown && !shown->empty()) {
        // The underline runs along row 18 of the 20-row field and stops at the field's edge.
        for (int x = at; x < std::min(kFieldWidth, at + static_cast<int>(shown->size()) * 8); ++x) {
          uint8_t* p = pixels + 18 * renderer.SoftImagePitch(typedPicture_.image) + x * 4;
          p[0] = 0; p[1] = 255; p[2] = 255; p[3] = 255;
        }
      }
      RemakeGraphic(engine, typedPicture_);
    }
  }
  if (typedPicture_.graphic >= 0) {
    // Drawn at the same spot as AskName's input-method position.
    renderer.DrawGraphic(typedPicture_.graphic, x_ + 80, y_ + 3 * panel_.height / 4 - 20, true);
  }
}

void ConfirmPanel::Draw(Engine& engine) {
  platform::Renderer& renderer = engine.platform->renderer();
  int alpha = 255;
  if (kind_ == kPanelSaved) {
    // The "saved" notice fades in, stays and fades out, then closes itself.
    const int n = ++fadeFrame_;
    if (n >= kSavedNoticeFrames) {
      Close(engine);
      return;
    }
    alpha = n <= 7 ? 32 * n : n <= 23 ? 255 : 1023 - 32 * n;
  }
  renderer.SetBlendMode(platform::BlendMode::Alpha, 255);
  // The backdrop stays opaque; only the panel and its buttons fade.
  if (back_.graphic >= 0) renderer.DrawGraphic(back_.graphic, 0, 0, true);
  renderer.SetBlendMode(platform::BlendMode::Alpha, alpha);
  if (panel_.graphic >= 0) renderer.DrawGraphic(panel_.graphic, x_, y_, true);
  if (HasYes() && yes_[0].graphic >= 0) {
    // The hover picture is used only when it loaded; otherwise the plain one is drawn.
    renderer.DrawGraphic(yes_[hovered_ == 1 && yes_[1].graphic >= 0 ? 1 : 0].graphic, yesX_, yesY_, true);
  }
  // The "cannot save" notice and the name entry show the OK pictures in place of NO.
  const WindowPicture* second = kind_ == kPanelCantSave || kind_ == kPanelName ? ok_ : no_;
  if (HasNo() && second[0].graphic >= 0) {
    renderer.DrawGraphic(second[hovered_ == 2 && second[1].graphic >= 0 ? 1 : 0].graphic, noX_, noY_, true);
  }
  if (kind_ == kPanelName) DrawTyped(engine);
  // Restores opaque blending for whatever draws next.
  renderer.SetBlendMode(platform::BlendMode::Alpha, 255);
}

void ConfirmPanel::RebuildGraphics(Engine& engine) {
  for (WindowPicture* picture :
       {&back_, &panel_, &yes_[0], &yes_[1], &no_[0], &no_[1], &ok_[0], &ok_[1], &typedPicture_}) {
    // Remakes each of the nine pictures' graphics, the typed field included.
    RemakeGraphic(engine, *picture);
  }
}

}  // namespace tova

/*
 * Parses one view's layout from the lines of the view data script. Lines form sections headed
 * ":VIEW_n", each followed by a brace block of header keys and then by SET-many brace blocks, one
 * per page. A Cursor walks these lines forward, and the script parameter helpers split each key
 * line into fields. The common section ":VIEW_0" is searched for the M0..M9 view-switch buttons
 * whatever view is read. Unknown keys are ignored, and slot, page-button or switch numbers outside
 * their ranges are dropped.
 */
#include "screens/viewer_layout.h"

#include <string_view>

#include "script/param_helpers.h"

namespace tova {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "P" or "M" followed by one or two digits: the number, else -1.
int LetterNumber(const std::string& key, char letter, size_t maxDigits) {
  // Takes 2 to 1+maxDigits characters: with 'P' and 2, "P7" and "P40" give 7 and 40, while "P",
  // "P123" and "PX" give -1.
  if (key.size() < 2 || key.size() > 1 + maxDigits || key[0] != letter) return -1;
  int n = 0;
  for (size_t i = 1; i < key.size(); ++i) {
    if (!IsDigit(key[i])) return -1;
    n = n * 10 + (key[i] - '0');
  }
  return n;
}

ViewRect ReadRect(const std::string& line) {
  // Fields 1..4 are x1, y1, x2, y2; the rect is marked set whatever those fields hold, so a named
  // button becomes clickable.
  return {FieldNumber(line, 1), FieldNumber(line, 2), FieldNumber(line, 3), FieldNumber(line, 4), true};
}

ViewPoint ReadPoint(const std::string& line) { return {FieldNumber(line, 1), FieldNumber(line, 2), true}; }

// Reads name/label pairs from fields 1-2, 3-4 and so on, stopping at the first empty name or after
// `most` pairs.
std::vector<NamedLook> ReadPairs(const std::string& line, size_t most) {
  std::vector<NamedLook> out;
  for (int f = 1; out.size() < most; f += 2) {
    std::string name = FieldText(line, f);
    if (name.empty()) break;
    out.push_back({std::move(name), FieldText(line, f + 1)});
  }
  return out;
}

// Field 0 is the slot number, so values start at field 1 and at most kViewSlots are kept; trailing
// empty fields are trimmed, so an empty vector means an unused slot, which BuildItemStates skips.
std::vector<std::string> ValueFields(const std::string& line) {
  std::vector<std::string> fields;
  const int count = FieldCount(line);
  for (int f = 1; f < count && f <= kViewSlots; ++f) fields.push_back(FieldText(line, f));
  while (!fields.empty() && fields.back().empty()) fields.pop_back();
  return fields;
}

// Holds the lines by reference, so it must not outlive them; `at` only moves forward.
struct Cursor {
  const std::vector<std::string>& texts;
  size_t at = 0;
  bool Done() const { return at >= texts.size(); }
  const std::string& Line() const { return texts[at]; }
};

// Moves the cursor past the next "{" line; false when a section heading or the end comes first.
bool EnterBlock(Cursor& c) {
  for (; !c.Done(); ++c.at) {
    if (c.Line() == "{") {
      ++c.at;
      return true;
    }
    // A ':' line starts another section, so a view never reads into the next view's blocks.
    if (!c.Line().empty() && c.Line()[0] == ':') return false;
  }
  return false;
}

// The line after the heading, or the end.
size_t AfterHeading(const std::vector<std::string>& texts, const std::string& heading) {
  for (size_t i = 0; i < texts.size(); ++i) {
    // The first line exactly equal to the heading wins.
    if (texts[i] == heading) return i + 1;
  }
  return texts.size();
}

// pageCount is handed back instead of read here because the page blocks follow the header block
// and are parsed by ReadViewLayout.
void ReadHeaderLine(const std::string& line, ViewLayout& layout, int& pageCount) {
  const std::string key = FieldText(line, 0);
  if (key.empty()) return;
  // A key starting with a digit is a slot position: "12,x,y" places slot 12, and numbers outside
  // 1..kViewSlots are dropped.
  if (IsDigit(key[0])) {
    const int k = FieldNumber(line, 0);
    if (k >= 1 && k <= kViewSlots) layout.slots[static_cast<size_t>(k)] = ReadPoint(line);
    return;
  }
  // P1..P40 are stored at indexes 0..39.
  if (const int n = LetterNumber(key, 'P', 2); n >= 1 && n <= kViewPageButtons) {
    layout.pageButtons[static_cast<size_t>(n - 1)] = ReadRect(line);
    return;
  }
  if (key == "TYPE") {
    layout.type = FieldNumber(line, 1);
  } else if (key == "GRA") {
    layout.base = FieldText(line, 1);
    layout.frame = FieldText(line, 2);
    layout.extra = FieldText(line, 3);
    layout.backgrounds = ReadPairs(line, kViewLooks);
  } else if (key == "CHARA") {
    layout.characters = ReadPairs(line, kViewCharacters);
  } else if (key == "SEL_X") {
    for (int i = 0; i < 4; ++i) layout.selX[i] = FieldNumber(line, i + 1);
  } else if (key == "SEL_Y") {
    for (int i = 0; i < 2; ++i) layout.selY[i] = FieldNumber(line, i + 1);
  } else if (key == "PLATE") {
    layout.plate = FieldText(line, 1);
  } else if (key == "PLATE2") {
    layout.plate2 = FieldText(line, 1);
    // hasPlate2 follows the key alone, even with an empty name; it decides whether gallery items
    // may stay partly seen.
    layout.hasPlate2 = true;
  } else if (key == "PLAYING") {
    layout.playing = FieldText(line, 1);
  } else if (key == "SET") {
    pageCount = FieldNumber(line, 1);
  } else if (key == "MUSIC") {
    layout.music = FieldNumber(line, 1);
  } else if (key == "THM_SIZE") {
    layout.thumbWidth = FieldNumber(line, 1);
    layout.thumbHeight = FieldNumber(line, 2);
  } else if (key == "NEXT") {
    layout.buttons[kButtonNext] = ReadRect(line);
  } else if (key == "PREV") {
    layout.buttons[kButtonPrev] = ReadRect(line);
  } else if (key == "EXIT") {
    layout.buttons[kButtonExit] = ReadRect(line);
  } else if (key == "PAUSE") {
    layout.buttons[kButtonPause] = ReadRect(line);
  } else if (key == "PLAY") {
    layout.buttons[kButtonPlay] = ReadRect(line);
  } else if (key == "HIDE") {
    layout.buttons[kButtonHide] = ReadRect(line);
  } else if (key == "CAPTION") {
    layout.caption = ReadPoint(line);
  } else if (key == "PER_NUM") {
    layout.perNum = FieldText(line, 1);
  } else if (key == "PER_POS") {
    layout.perPos = ReadPoint(line);
  } else if (key == "PER_MPOS") {
    layout.perMPos = ReadPoint(line);
  } else if (key == "LOOP") {
    layout.loop = FieldNumber(line, 1) != 0;
  } else if (key == "FADETYPE") {
    // Only the value 1 makes a highlight vanish at once when the mouse leaves; any other value
    // lets it fade.
    layout.fadeAtOnce = FieldNumber(line, 1) == 1;
  }
}

void ReadPageLine(const std::string& line, ViewPage& page) {
  const std::string key = FieldText(line, 0);
  if (key.empty()) return;
  if (IsDigit(key[0])) {
    const int k = FieldNumber(line, 0);
    if (k >= 1 && k <= kViewSlots) page.items[static_cast<size_t>(k)] = ValueFields(line);
  } else if (key == "GRA") {
    page.base = FieldText(line, 1);
    page.frame = FieldText(line, 2);
    page.extra = FieldText(line, 3);
  } else if (key == "BODY") {
    page.bodies = ReadPairs(line, kViewLooks);
  } else if (key == "FACE") {
    page.faces = ReadPairs(line, kViewLooks);
  }
}

// The view-switch buttons M0..M9 of the common section, the header block of ":VIEW_0".
void ReadSwitches(const std::vector<std::string>& texts, ViewLayout& layout) {
  // ReadHeaderLine ignores M keys, so the switches come only from this block, for every view read.
  Cursor c{texts, AfterHeading(texts, ":VIEW_0")};
  if (c.Done() || !EnterBlock(c)) return;
  for (; !c.Done() && c.Line() != "}"; ++c.at) {
    const int d = LetterNumber(FieldText(c.Line(), 0), 'M', 1);
    if (d >= 0) layout.switches[static_cast<size_t>(d)] = ReadRect(c.Line());
  }
}

}  // namespace

ViewLayout ReadViewLayout(const std::vector<std::string>& texts, int view) {
  ViewLayout layout;
  // Switches are read first and independently, so a view without a section still returns them,
  // with found false.
  ReadSwitches(texts, layout);
  Cursor c{texts, AfterHeading(texts, ":VIEW_" + std::to_string(view))};
  if (c.Done() || !EnterBlock(c)) return layout;
  layout.found = true;
  int pageCount = 0;
  // The header block ends at its '}'; EnterBlock then steps past that brace to the first page's
  // '{'.
  for (; !c.Done() && c.Line() != "}"; ++c.at) ReadHeaderLine(c.Line(), layout, pageCount);
  // A negative SET counts as no pages.
  if (pageCount < 0) pageCount = 0;
  // Stops early when a heading or the end comes before the next block: SET 3 with only two page
  // blocks yields two pages.
  for (int p = 0; p < pageCount && EnterBlock(c); ++p) {
    ViewPage& page = layout.pages.emplace_back();
    for (; !c.Done() && c.Line() != "}"; ++c.at) ReadPageLine(c.Line(), page);
  }
  return layout;
}

}  // namespace tova

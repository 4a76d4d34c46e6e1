/*
 * Turns the picture fields of the viewer's data script into flag keys, reads that script's lines
 * into a catalogue, and keeps the viewer flags as a bit array. Field text is walked as Shift-JIS,
 * so a two-byte character stays whole and its trail byte is never read as a mark or a letter.
 * ReadViewCatalogue numbers the pictures in the order their fields appear, and that order is the
 * flag numbering.
 */
#include "screens/viewer_catalogue.h"

#include "script/param_helpers.h"
#include "script/script_text.h"

namespace tova {

namespace {

// "↑", "↓", "→", "←", "○", "◎", "□" in Shift-JIS.
constexpr const char* kMarks[] = {"\x81\xAA", "\x81\xAB", "\x81\xA8", "\x81\xA9", "\x81\x9B", "\x81\x9D", "\x81\xA0"};

// The Shift-JIS lead-byte ranges; a byte in them starts a two-byte character.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

bool StartsWithDigit(std::string_view text) { return !text.empty() && text[0] >= '0' && text[0] <= '9'; }

}  // namespace

std::string PictureKey(std::string_view field) {
  std::string out;
  for (size_t i = 0; i < field.size();) {
    const auto c = static_cast<unsigned char>(field[i]);
    // A lead byte in the last position has no trail byte, so it is copied below as a single byte.
    if (IsLeadByte(c) && i + 1 < field.size()) {
      bool mark = false;
      for (const char* m : kMarks) mark = mark || field.substr(i, 2) == m;
      if (!mark) out.append(field.substr(i, 2));
      i += 2;
      continue;
    }
    out.push_back(field[i]);
    i += 1;
  }
  return sjis::UpperCase(out);
}

std::string PictureMark(std::string_view field) {
  for (size_t i = 0; i + 1 < field.size();) {
    if (!IsLeadByte(static_cast<unsigned char>(field[i]))) {
      i += 1;
      continue;
    }
    for (const char* m : kMarks) {
      if (field.substr(i, 2) == m) return m;
    }
    i += 2;
  }
  return {};
}

int ViewCatalogue::Find(std::string_view name) const {
  auto it = index.find(PictureKey(name));
  return it == index.end() ? -1 : it->second;
}

ViewCatalogue ReadViewCatalogue(const std::vector<std::string>& texts) {
  ViewCatalogue catalogue;
  // type holds the current section's TYPE value, and inHeader is true from TYPE until its first
  // closing brace. blocksLeft counts the SET blocks still open: each later brace closes one, and
  // the last one ends the section.
  int type = -1;
  bool inHeader = false;
  int blocksLeft = 0;
  for (const std::string& text : texts) {
    if (text.empty() || text == "{" || text[0] == ':' || text[0] == '#') continue;
    if (text == "}") {
      if (inHeader) {
        inHeader = false;
      } else if (blocksLeft > 0 && --blocksLeft == 0) {
        type = -1;
      }
      continue;
    }
    const std::string key = FieldText(text, 0);
    if (key == "TYPE") {
      type = FieldNumber(text, 1);
      inHeader = true;
      blocksLeft = 0;
    } else if (key == "SET") {
      blocksLeft = FieldNumber(text, 1);
    } else if (key == "GRA" && inHeader && type == 0) {
      catalogue.thumbnailOnly = true;
    } else if (!inHeader && blocksLeft > 0 && StartsWithDigit(key)) {
      if (type == 0) {
        // Value field f is field f + 1 of the line (field 0 is the key).
        for (int f = catalogue.thumbnailOnly ? 1 : 0; f < kViewerItemFields; ++f) {
          const std::string name = FieldText(text, f + 1);
          if (name.empty()) break;
          if (static_cast<int>(catalogue.pictures.size()) >= kViewerFlagCount) break;
          std::string picture = PictureKey(name);
          // emplace keeps an existing entry, so a repeated name still finds its first flag number,
          // while each occurrence still takes a new one.
          catalogue.index.emplace(picture, static_cast<int>(catalogue.pictures.size()));
          catalogue.pictures.push_back(std::move(picture));
        }
      } else if (type == 1) {
        std::string label = FieldText(text, 2);
        // Scene lines give the flag in field 1 and the label in field 2; a line without a label is
        // dropped.
        if (!label.empty()) catalogue.scenes.push_back({FieldNumber(text, 1), std::move(label)});
      }
    }
  }
  return catalogue;
}

bool ViewerFlag(const uint8_t* flags, int n) {
  if (n < 0 || n >= kViewerFlagCount) return false;
  // For example, n 10 reads byte 1, bit 2.
  return (flags[n >> 3] >> (n & 7)) & 1;
}

void SetViewerFlag(uint8_t* flags, int n) {
  if (n < 0 || n >= kViewerFlagCount) return;
  flags[n >> 3] = static_cast<uint8_t>(flags[n >> 3] | (1u << (n & 7)));
}

}  // namespace tova

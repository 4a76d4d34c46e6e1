// The readable text form of "_CONFIG.TVA", used by the author's tool ("tova-tool config").
//
//   # comment                         a line whose first non-blank character is "#"
//   window_title = 物語                texts in UTF-8, stored as Shift-JIS; "quotes" keep blanks
//   screen_size = 3                    numbers in decimal or 0x hex
//   normal_window.text_offset = 16, 8  several values separated by commas
//   quick_button.3 = 1100, 650         one element of a repeated field
//   raw 0x02A4 = 00 13 FF              bytes no field names (applied after the fields)
//   file_length = 4000                 when the file is not 4096 bytes long
//
// Fields that are not named are zero. Decoding any file and encoding the text again gives the
// same bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tova {

// The longest file the text form describes.
constexpr size_t kMaxConfigFileLength = 16u << 20;

struct ConfigTextError {
  int line = 0;  // 1-based
  std::string message;
};

// The file the text describes, or nothing when the text has errors (every error found is
// added to errors: unknown names, fields given twice, values out of range, malformed lines,
// characters with no Shift-JIS form).
std::optional<std::vector<uint8_t>> EncodeConfigText(const std::string& text, std::vector<ConfigTextError>& errors);

// The text form of a file of any length up to kMaxConfigFileLength.
std::string DecodeConfigFile(const std::vector<uint8_t>& file);

}  // namespace tova

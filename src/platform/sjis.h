// Shift-JIS (code page 932) <-> UTF-8 at the edges of the engine. Engine texts stay Shift-JIS
// bytes; only titles, the glyph rasteriser, file names and terminal output are converted.
#pragma once
#include <optional>
#include <string>

namespace tova::platform {

// Shift-JIS bytes to UTF-8. Bytes that do not decode become U+FFFD, so this never fails.
std::string SjisToUtf8(const std::string& sjis);

// UTF-8 to Shift-JIS. Empty optional when the input is not valid UTF-8 or holds a character
// that has no Shift-JIS form; badOffset (when given) receives the byte offset of that character.
std::optional<std::string> Utf8ToSjis(const std::string& utf8, size_t* badOffset = nullptr);

// True when the bytes are well-formed UTF-8 (plain ASCII counts).
bool IsValidUtf8(const std::string& bytes);

}  // namespace tova::platform

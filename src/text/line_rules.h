// The Japanese line-break rules of the message text: characters that may not begin a line and
// the opening brackets that keep a line at the margin when indenting.
#pragma once
#include <cstdint>

namespace tova {

// 、。・？！々ー―～…」』】－ and the small kana: never the first character of a line.
bool IsLineStartForbidden(uint32_t code);

// 「 『 （ 【: a line beginning with one stays at column 0 under the indent option.
bool IsOpeningBracket(uint32_t code);

}  // namespace tova

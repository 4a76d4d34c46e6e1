// The words of a message line as a reader says them: tags left out, and where a ruby reading
// is given ("[~reading]" before its base text) the reading in place of the base.
#pragma once
#include <string>

namespace tova {

// The base text of a ruby is the run of kanji (and the repeat mark) that follows the tag; a
// ruby before anything else is read as it is and the text after it kept. Shift-JIS in and out.
std::string SpokenLine(const std::string& sjisLine);

}  // namespace tova

// Inline tags of message text beyond ProcessTag: the ruby text and the tags a page redraw
// repeats.
#pragma once
#include <string_view>

namespace tova {

struct Engine;

// Draws ruby text above the character that follows at the current column.
void DrawRuby(Engine& engine, std::string_view ruby);

// A tag met while a whole page is redrawn: only what changes the look of the page (ruby and
// colour) is repeated; waits, sounds, the background and the face are not run again.
void RedrawTag(Engine& engine, std::string_view tag);

// The colour of a "C" tag argument: three hex digits, each × 16, as 0x00RRGGBB; a character that
// is not a hex digit (or is missing) gives 0xFF for its byte.
uint32_t TagColour(std::string_view digits);

}  // namespace tova

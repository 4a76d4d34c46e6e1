// The message text: typing the script's lines onto the page with the Japanese line-break rules,
// inline tags, waits, and the page clear that files the page into the backlog.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tova {

struct Engine;

// Starts a message line (already through ExpandNames) in a colour and types its first part.
void StartLine(Engine& engine, const std::string& text, uint32_t colour);

// Types the current line further; once per frame and from StartLine.
void TickText(Engine& engine);

// Shows the rest of the current line at once (clicks and window commands).
void FlushLine(Engine& engine);

// Removes the page's glyphs and files the page into the backlog lists.
void ClearPage(Engine& engine);

// Lays out and draws a whole page at once in one colour (after a load or the backlog).
void RedrawPage(Engine& engine, uint32_t colour, const std::vector<std::string>& lines);

// The page-end and line waits of the command stream.
void WaitPage(Engine& engine);
void WaitLine(Engine& engine);

// Loads the auto-advance countdown for n characters while auto mode is on.
void LoadAutoCountdown(Engine& engine, int n);

// Runs one inline tag (the text between "[" and "]"); true when typing stops for this frame.
bool ProcessTag(Engine& engine, std::string_view tag);

// Columns typed per frame (0 = the whole line at once) from the player's settings.
int TextSpeedFor(const Engine& engine);
// Stores TextSpeedFor in the text state (start-up and the configuration screen).
void UpdateTextSpeed(Engine& engine);

// Columns a wrapped line starts at: 2 with the indent option, else 0.
int TextIndent(const Engine& engine);

}  // namespace tova

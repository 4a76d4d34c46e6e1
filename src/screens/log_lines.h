// The log window's display lines: every backlog entry cut to the text area's width, with blank
// lines between entries and a marker line carrying the entry's speaker and voices.
#pragma once
#include <string>
#include <vector>

#include "screens/backlog_lists.h"

namespace tova {

// A display line. A marker line (">" + speaker + "," + voices in the lists' form) shows its
// speaker and hands its voices to the rows from its own downwards.
struct LogLine {
  std::string text;
  bool marker = false;
  std::vector<std::string> voices;  // marker lines only
};

// Cuts one entry's text into display lines of at most maxBytes bytes: a cut never splits a
// double-byte character, a character that may not begin a line joins the line before it, and
// "\n" ends a line.
std::vector<std::string> CutLogText(const std::string& text, int maxBytes);

// All entries oldest first: gap blank lines, the marker when the entry has a speaker or voices,
// then its cut text. charsPerLine is the text area width in full-width characters.
std::vector<LogLine> BuildLogLines(const BacklogLists& lists, int gap, int charsPerLine);

// The first line shown for a scroll position (1 = the newest lines) and rows visible rows.
int FirstShownLine(int lineCount, int rows, int pos);

// One visible row: its text (empty for nothing) and the voice whose replay icon sits on it.
struct LogRow {
  std::string text;
  std::string voice;
};

// The rows lineCount - rows - pos + 1 .. shown; a marker's voices go one a row from its own row.
std::vector<LogRow> VisibleLogRows(const std::vector<LogLine>& lines, int rows, int pos);

}  // namespace tova

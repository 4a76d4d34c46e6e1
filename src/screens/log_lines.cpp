/*
 * Turns backlog entries into display lines and picks the rows a scroll position shows.
 * BuildLogLines cuts each entry with CutLogText and puts marker lines before them. VisibleLogRows
 * uses FirstShownLine to pick the window of lines and spreads each marker's voices over the rows
 * beneath it.
 */
#include "screens/log_lines.h"

#include <algorithm>

#include "text/line_rules.h"
#include "text/sjis_chars.h"

namespace tova {

namespace {

std::vector<std::string> SplitFields(const std::string& text) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    // Splitting never drops fields. "a,,b" gives "a", "" and "b", a trailing comma adds an empty
    // last field, and an empty text gives one empty field.
    fields.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return fields;
    start = comma + 1;
  }
}

}  // namespace

std::vector<std::string> CutLogText(const std::string& text, int maxBytes) {
  std::vector<std::string> lines;
  // The limit is at least 2 bytes, so at least one double-byte character fits on each line.
  const size_t limit = static_cast<size_t>(std::max(maxBytes, 2));
  size_t at = 0;
  while (at < text.size()) {
    // Walk whole characters up to the limit or the first line break.
    size_t end = at;
    while (end < text.size() && text[end] != '\n') {
      const size_t length = static_cast<size_t>(SjisCharLength(text, end));
      if (end + length - at > limit) break;
      end += length;
    }
    // A forbidden line starter is pulled onto this line even past the limit. With 4 bytes and
    // three double-byte characters, a forbidden third one makes a 6-byte line.
    if (end < text.size() && text[end] != '\n' && IsLineStartForbidden(SjisCodeAt(text, end))) {
      end += static_cast<size_t>(SjisCharLength(text, end));
    }
    lines.push_back(text.substr(at, end - at));
    at = end;
    // The line break itself is dropped. "a\n\nb" gives "a", "" and "b", but a break at the very
    // end adds no empty line.
    if (at < text.size() && text[at] == '\n') at += 1;
  }
  return lines;
}

std::vector<LogLine> BuildLogLines(const BacklogLists& lists, int gap, int charsPerLine) {
  std::vector<LogLine> lines;
  // Example: 20 full-width characters give 38 bytes, one character fewer than the area holds.
  const int maxBytes = 2 * charsPerLine - 2;
  for (size_t e = 0; e < lists.text.size(); ++e) {
    // The gap comes before every entry, the first included.
    for (int i = 0; i < gap; ++i) lines.push_back({});
    const std::string& voices = e < lists.voices.size() ? lists.voices[e] : std::string();
    // A lone "," is an entry with neither speaker nor voices, so it gets no marker.
    if (!voices.empty() && voices != ",") {
      std::vector<std::string> fields = SplitFields(voices);
      LogLine marker{.text = fields[0], .marker = true, .voices = {}};
      for (size_t f = 1; f < fields.size(); ++f) {
        if (!fields[f].empty()) marker.voices.push_back(fields[f]);
      }
      lines.push_back(std::move(marker));
    }
    for (std::string& piece : CutLogText(lists.text[e], maxBytes)) lines.push_back({.text = std::move(piece)});
  }
  return lines;
}

int FirstShownLine(int lineCount, int rows, int pos) { return std::max(0, lineCount - rows - pos + 1); }

std::vector<LogRow> VisibleLogRows(const std::vector<LogLine>& lines, int rows, int pos) {
  // Always exactly rows entries. Rows past the last line stay empty.
  std::vector<LogRow> out(static_cast<size_t>(std::max(rows, 0)));
  const int count = static_cast<int>(lines.size());
  const int first = FirstShownLine(count, rows, pos);
  for (int i = 0; i < rows && first + i < count; ++i) {
    const LogLine& line = lines[static_cast<size_t>(first + i)];
    out[static_cast<size_t>(i)].text = line.text;
    if (!line.marker) continue;
    // Voices stop at the last visible row. A marker further down overwrites the rows it shares
    // with an earlier one, and markers above the first shown line hand out no voices.
    for (size_t v = 0; v < line.voices.size() && i + static_cast<int>(v) < rows; ++v) {
      out[static_cast<size_t>(i) + v].voice = line.voices[v];
    }
  }
  return out;
}

}  // namespace tova

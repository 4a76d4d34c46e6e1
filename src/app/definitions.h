// Character and background definitions: the "_sprset" and "_bgset" rule files expanded into
// plain definition lists. A line "#" + name opens a definition; the lines after it name its
// pictures ("file" or "file,x,y").
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tova {

struct ArchiveSet;
struct Engine;

enum class DefinitionKind { Characters = 0, Backgrounds = 1 };

// Template blocks multiply: a few long lists of bodies, faces and parts make a list too large to
// keep. The expansion stops adding lines at this many and marks the list truncated.
constexpr size_t kMaxDefinitionLines = 262144;

struct DefinitionList {
  std::vector<std::string> lines;  // the expanded list, in input order
  bool truncated = false;          // the expansion was cut at kMaxDefinitionLines
  std::vector<std::string> names;  // its "#" lines up to "#END", the rule headers left out
  // Index of the first line equal to each "#" line, for look-ups by name.
  std::unordered_map<std::string, size_t> openers;
};

struct DefinitionLists {
  DefinitionList characters;   // "_sprset"
  DefinitionList backgrounds;  // "_bgset"
};

// Expands the texts of a rule file (text 0 is not read) into a definition list.
DefinitionList ExpandDefinitions(const std::vector<std::string>& sourceTexts, DefinitionKind kind);

// Replaces the engine's list of that kind with the expansion of the texts. A truncated list is
// reported as a script error.
void ExpandDefinitions(Engine& engine, const std::vector<std::string>& sourceTexts, DefinitionKind kind);

// The lines of the definition opened by `opener` (an upper-cased "#" + name), up to maxLines,
// stopping at the end of the list or at the next line beginning with "#"; empty lines are
// skipped. found is false when the list has no such definition.
struct DefinitionLines {
  bool found = false;
  std::vector<std::string_view> lines;
};
DefinitionLines FindDefinition(const DefinitionList& list, const std::string& opener, size_t maxLines);

// True when the upper-cased text (with its "#") is a line of either list.
bool IsDefinitionLine(const DefinitionLists& lists, const std::string& upperName);

// Makes the archive set ask the lists (which must outlive it) whether a "#" picture name exists.
void InstallDefinitionNames(ArchiveSet& set, const DefinitionLists& lists);

}  // namespace tova

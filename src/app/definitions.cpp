/*
 * Expands the template blocks of a rule file's texts into a flat definition list, indexes its "#"
 * lines, and answers look-ups by opener. Texts from index 1 are read in order: lines between "{"
 * and "}" only gather bodies, faces and parts, and "}" writes their combinations through Output,
 * which caps the list; other lines outside a block are copied as they are. PREFIX lines set the
 * name and file prefixes for every later block until the next PREFIX. IndexList runs last, over
 * the finished list, so the openers and names it records always match the lines as kept.
 */
#include "app/definitions.h"

#include "app/engine.h"
#include "archive/archive_set.h"
#include "script/param_helpers.h"
#include "script/script_error.h"

namespace tova {

namespace {

// One body, face or part of a template block.
struct TemplateItem {
  std::string name;
  std::string file;
  int x = 0;
  int y = 0;
};

struct TemplateBlock {
  std::vector<TemplateItem> bodies;
  std::vector<TemplateItem> faces;
  std::vector<TemplateItem> parts;
  std::vector<TemplateItem> parts2;
  void Clear() {
    bodies.clear();
    faces.clear();
    parts.clear();
    parts2.clear();
  }
};

// Fields 1 and 2 give name and file, 3 and 4 the offsets.
TemplateItem ReadItem(std::string_view line) {
  return {FieldText(line, 1), FieldText(line, 2), FieldNumber(line, 3), FieldNumber(line, 4)};
}

// The output line naming an item's picture: file prefix + file, then ",x,y" when either is set.
std::string PictureLine(const std::string& filePrefix, const TemplateItem& item) {
  std::string line = filePrefix + item.file;
  // Example: file "a.png" with x 0, y 5 gives "a.png,0,5"; with both zero, only "a.png".
  if (item.x != 0 || item.y != 0) line += "," + std::to_string(item.x) + "," + std::to_string(item.y);
  return line;
}

// The output list, cut at kMaxDefinitionLines.
struct Output {
  std::vector<std::string>& lines;
  bool& truncated;
  bool Add(std::initializer_list<std::string> more) {
    // All or nothing: at 262143 lines, a three-line add would make 262146, so nothing is added.
    // Once truncated is set, every later add fails too, even a single line that would fit.
    if (truncated || lines.size() + more.size() > kMaxDefinitionLines) {
      truncated = true;
      return false;
    }
    lines.insert(lines.end(), more);
    return true;
  }
};

// Writes one definition per body × face × part × part2 combination, each level left out when its
// list is empty; the opener joins the prefix and the names, for example prefix "A", body "B", face
// "F", part "P" give "#ABFP". A body with neither faces nor parts writes nothing. Any failed add
// ends the whole expansion.
void ExpandBlock(const TemplateBlock& block, const std::string& namePrefix, const std::string& filePrefix,
                 Output& out) {
  for (const TemplateItem& body : block.bodies) {
    const std::string opener = "#" + namePrefix + body.name;
    const std::string bodyLine = PictureLine(filePrefix, body);
    if (!block.faces.empty()) {
      for (const TemplateItem& face : block.faces) {
        const std::string faceLine = PictureLine(filePrefix, face);
        if (block.parts.empty()) {
          if (!out.Add({opener + face.name, bodyLine, faceLine})) return;
          continue;
        }
        for (const TemplateItem& part : block.parts) {
          if (block.parts2.empty()) {
            if (!out.Add({opener + face.name + part.name, bodyLine, faceLine})) return;
            if (!part.file.empty() && !out.Add({PictureLine(filePrefix, part)})) return;
            continue;
          }
          for (const TemplateItem& part2 : block.parts2) {
            if (!out.Add({opener + face.name + part.name + part2.name, bodyLine, faceLine})) return;
            if (!part.file.empty() && !out.Add({PictureLine(filePrefix, part)})) return;
            if (!part2.file.empty() && !out.Add({PictureLine(filePrefix, part2)})) return;
          }
        }
      }
    } else {
      // Parts without faces: the part line is written even when its file is empty.
      for (const TemplateItem& part : block.parts) {
        if (!out.Add({opener + part.name, bodyLine, PictureLine(filePrefix, part)})) return;
      }
    }
  }
}

bool IsHeader(const std::string& line, DefinitionKind kind) {
  if (kind == DefinitionKind::Characters) return line == "#RULE_SPR" || line == "#RULE_SPR2";
  return line == "#RULE_BG" || line == "#RULE_BG2";
}

void IndexList(DefinitionList& list, DefinitionKind kind) {
  bool ended = false;
  for (size_t i = 0; i < list.lines.size(); ++i) {
    const std::string& line = list.lines[i];
    if (line.empty() || line[0] != '#') continue;
    // emplace keeps the first index when an opener repeats, so a look-up finds the earliest
    // definition.
    list.openers.emplace(line, i);
    // ended is set before the names check, so "#END" itself and every "#" line after it stay out
    // of names.
    if (line == "#END") ended = true;
    if (!ended && !IsHeader(line, kind)) list.names.push_back(line);
  }
}

}  // namespace

DefinitionList ExpandDefinitions(const std::vector<std::string>& sourceTexts, DefinitionKind kind) {
  DefinitionList list;
  Output out{list.lines, list.truncated};
  TemplateBlock block;
  bool inBlock = false;
  std::string namePrefix;
  std::string filePrefix;
  for (size_t i = 1; i < sourceTexts.size(); ++i) {
    const std::string& line = sourceTexts[i];
    // Any line containing "//" anywhere is dropped, not only ones that begin with it.
    if (line.empty() || line.find("//") != std::string::npos || line[0] == ';') continue;
    if (line[0] == '{') {
      block.Clear();
      inBlock = true;
    } else if (line[0] == '}') {
      // A "}" with no open block expands whatever the last block left, since the block is cleared
      // only at "{".
      ExpandBlock(block, namePrefix, filePrefix, out);
      inBlock = false;
    } else if (line.find("PREFIX:") != std::string::npos) {
      namePrefix = FieldText(line, 1);
      filePrefix = FieldText(line, 2);
    } else if (line.find("BODY:") != std::string::npos) {
      block.bodies.push_back(ReadItem(line));
    } else if (line.find("FACE:") != std::string::npos) {
      block.faces.push_back(ReadItem(line));
    } else if (line.find("PARTS:") != std::string::npos) {
      block.parts.push_back(ReadItem(line));
    } else if (line.find("PARTS2:") != std::string::npos) {
      block.parts2.push_back(ReadItem(line));
    } else if (!inBlock) {
      out.Add({line});
    }
  }
  IndexList(list, kind);
  return list;
}

void ExpandDefinitions(Engine& engine, const std::vector<std::string>& sourceTexts, DefinitionKind kind) {
  DefinitionList& target =
      kind == DefinitionKind::Characters ? engine.definitions.characters : engine.definitions.backgrounds;
  // The whole list is replaced, so an earlier expansion of this kind is lost even when the new one
  // is truncated.
  target = ExpandDefinitions(sourceTexts, kind);
  if (target.truncated) {
    ReportScriptError(engine, kScriptErrorRun, kind == DefinitionKind::Characters ? "_sprset" : "_bgset",
                      {}, ": too many definitions; the list was cut at " + std::to_string(kMaxDefinitionLines) + " lines");
  }
}

DefinitionLines FindDefinition(const DefinitionList& list, const std::string& opener, size_t maxLines) {
  DefinitionLines result;
  const auto it = list.openers.find(opener);
  if (it == list.openers.end()) return result;
  result.found = true;
  // maxLines counts only kept, non-empty lines; the views point into list.lines and stay valid
  // only while that list is unchanged.
  for (size_t i = it->second + 1; i < list.lines.size() && result.lines.size() < maxLines; ++i) {
    const std::string& line = list.lines[i];
    if (line.empty()) continue;
    if (line[0] == '#') break;
    result.lines.push_back(line);
  }
  return result;
}

bool IsDefinitionLine(const DefinitionLists& lists, const std::string& upperName) {
  return lists.characters.openers.count(upperName) != 0 || lists.backgrounds.openers.count(upperName) != 0;
}

void InstallDefinitionNames(ArchiveSet& set, const DefinitionLists& lists) {
  // The lambda captures nothing; the lists are reached through definitionContext, which holds a
  // plain pointer to them.
  set.isDefinitionName = [](const void* context, const std::string& upperName) {
    return IsDefinitionLine(*static_cast<const DefinitionLists*>(context), upperName);
  };
  set.definitionContext = &lists;
}

}  // namespace tova

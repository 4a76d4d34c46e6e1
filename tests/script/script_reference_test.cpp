// The language reference (docs/script.md) against the command table: every command name a line
// can start with has an entry, and every entry names a command the table has. An entry is a
// "### " heading after "## Command reference"; its name is the heading's text, and its body
// shows the command's syntax as "`@NAME".
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace tova::test {
namespace {

std::set<std::string> TableNames() {
  std::set<std::string> names;
  auto add = [&](std::string name) {
    while (!name.empty() && name.back() == ' ') name.pop_back();
    names.insert(name);
  };
#define TOVA_BLOCK(Id, name, code, layout, handler) add(name);
#define TOVA_COMMAND(Id, name, code, layout, Rule, handler) add(name);
#define TOVA_ALIAS(Id, name, Owner, layout, Rule) add(name);
#include "script/commands.def"
  return names;
}

// Entry name -> the entry's text up to the next heading.
std::map<std::string, std::string> ReferenceEntries(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  std::map<std::string, std::string> entries;
  bool inReference = false;
  std::string current;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) {
      inReference = line == "## Command reference";
      current.clear();
      continue;
    }
    if (!inReference) continue;
    if (line.rfind("### ", 0) == 0) {
      current = line.substr(4);
      EXPECT_EQ(entries.count(current), 0u) << "two entries for " << current;
      entries[current];
      continue;
    }
    if (!current.empty()) entries[current] += line + "\n";
  }
  return entries;
}

TEST(ScriptReference, EveryCommandOfTheTableHasAnEntryAndNoEntryIsStray) {
  const std::set<std::string> table = TableNames();
  const std::map<std::string, std::string> entries = ReferenceEntries(std::string(TOVA_SOURCE_DIR) + "/docs/script.md");
  ASSERT_FALSE(entries.empty()) << "no \"## Command reference\" section";
  for (const std::string& name : table) {
    auto entry = entries.find(name);
    if (entry == entries.end()) {
      ADD_FAILURE() << "docs/script.md has no entry \"### " << name << "\"";
      continue;
    }
    EXPECT_NE(entry->second.find("`@" + name), std::string::npos) << "the entry of " << name << " shows no `@" << name
                                                                  << " syntax";
  }
  for (const auto& [name, text] : entries) {
    EXPECT_EQ(table.count(name), 1u) << "docs/script.md has an entry for " << name
                                     << ", which is not a command of the table";
  }
}

}  // namespace
}  // namespace tova::test

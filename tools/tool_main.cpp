// tova-tool: the author's build tools, one program with subcommands.
#include <cstdio>
#include <cstring>

#include "tool.h"

namespace tova::tool {
// Subcommands, defined in their own files.
int RunConfig(const Args& args);
int RunCompile(const Args& args);
int RunDisasm(const Args& args);
int RunPlay(const Args& args);
int RunPicture(const Args& args);
int RunPack(const Args& args);
int RunList(const Args& args);
int RunExtract(const Args& args);
int RunWady(const Args& args);
int RunOgg(const Args& args);
int RunBuild(const Args& args);
int RunCheck(const Args& args);
int RunExplore(const Args& args);
int RunNew(const Args& args);
int RunSave(const Args& args);
}  // namespace tova::tool

namespace {

using tova::tool::Command;

// The dispatch table, in the order the usage lines are printed. main runs the first entry whose
// name matches the first argument exactly, so names must be unique and letter case matters. Each
// usage string is printed after "tova-tool ", so it begins with the command's own name.
const Command kCommands[] = {
    {"config", "config encode IN.txt OUT | config decode IN OUT.txt", tova::tool::RunConfig},
    {"compile", "compile [--config _CONFIG.TVA] SRC_DIR OUT_DIR [NAME...]", tova::tool::RunCompile},
    {"disasm", "disasm FILE.CMP", tova::tool::RunDisasm},
    {"play", "play GAME_DIR [--frames N] [--input EVENTS] [--shot FRAME:FILE.png]... [--var ID|'$N']...",
     tova::tool::RunPlay},
    {"picture", "picture encode IN.png OUT [--depth N] [--stages S] | picture decode IN OUT.png", tova::tool::RunPicture},
    {"pack", "pack KIND OUT.tva [--record-size E] [--lines F] [--bases-from A] [--type T] FILE...", tova::tool::RunPack},
    {"list", "list ARCHIVE", tova::tool::RunList},
    {"extract", "extract ARCHIVE NAME OUT", tova::tool::RunExtract},
    {"wady", "wady encode IN.wav OUT [--loop-start SAMPLE] [--scale S] | wady decode IN OUT.wav", tova::tool::RunWady},
    {"ogg", "ogg encode IN.wav OUT.ogg [--quality Q]", tova::tool::RunOgg},
    {"new", "new GAME_DIR", tova::tool::RunNew},
    {"build", "build SRC_DIR OUT_DIR [--ogg-quality Q]", tova::tool::RunBuild},
    {"check", "check GAME_DIR [--src DIR] [--json]", tova::tool::RunCheck},
    {"explore", "explore GAME_DIR [-j N] [--json] [--frames N] [--choices N] [--paths N] [--quiet] [--cut D --units DIR | --unit FILE] [--report FILE] | explore merge [--json] REPORT...", tova::tool::RunExplore},
    {"save", "save show FILE [--config _CONFIG.TVA]", tova::tool::RunSave},
};

void PrintUsage() {
  std::fprintf(stderr, "usage: tova-tool COMMAND ...\n");
  for (const Command& command : kCommands) std::fprintf(stderr, "  tova-tool %s\n", command.usage);
}

}  // namespace

int main(int argc, char** argv) {
  // With no command at all, the list is printed as a usage error. An explicit "help" or "--help"
  // prints the same list but counts as success.
  if (argc < 2 || std::strcmp(argv[1], "help") == 0 || std::strcmp(argv[1], "--help") == 0) {
    PrintUsage();
    // argc below 2 means no command was given, so the status is 2. A help request gives 0.
    return argc < 2 ? 2 : 0;
  }
  // Args holds only the words after the command name, so each subcommand reads its own parameters
  // from index 0. For example, "tova-tool list a.tva" gives RunList the vector {"a.tva"}.
  tova::tool::Args args(argv + 2, argv + argc);
  for (const Command& command : kCommands) {
    // The subcommand's return value becomes the process exit status unchanged: 0 for success, 1
    // for failure and 2 for usage, by the convention the subcommands follow.
    if (std::strcmp(argv[1], command.name) == 0) return command.run(args);
  }
  // An unknown command is treated like a missing one. The error and the full command list are
  // printed, and the status is 2.
  std::fprintf(stderr, "tova-tool: unknown command '%s'\n", argv[1]);
  PrintUsage();
  return 2;
}

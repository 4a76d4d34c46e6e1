/*
 * Turns the command-line words (program name excluded) into an EntryArgs action and supplies the
 * --help text. ParseEntryArgs reads the words left to right: the first help, version or bad option
 * returns at once, so later words go unchecked. After "--", every word, even "-h", counts as a
 * folder. With no folder named, the result is Run with an empty gameFolder.
 */
#include "app/entry_args.h"

namespace tova {

EntryArgs ParseEntryArgs(const std::vector<std::string>& args) {
  EntryArgs parsed;
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
      // Any folder already read is dropped: "tova game -h" gives Help.
      return EntryArgs{EntryArgs::Help, {}, {}};
    } else if (!optionsEnded && (arg == "--version" || arg == "-V")) {
      return EntryArgs{EntryArgs::Version, {}, {}};
    } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
      return EntryArgs{EntryArgs::Error, {}, "unknown option " + arg};
    } else if (!parsed.gameFolder.empty() || arg.empty()) {
      return EntryArgs{EntryArgs::Error, {}, arg.empty() ? "empty game folder" : "more than one game folder"};
    } else {
      parsed.gameFolder = arg;
    }
  }
  return parsed;
}

std::string EntryUsage() {
  return "Usage: tova [GAME_DIR]\n"
         "Runs the game in GAME_DIR (default: the current folder), the folder that holds\n"
         "_CONFIG.TVA and the game's archives.\n"
         "\n"
         "  -h, --help     show this text and exit\n"
         "  -V, --version  show the version and exit\n"
         "\n"
         "Environment: TOVA_SCRIPT_LOG=<file or -> writes script error reports;\n"
         "TOVA_DEBUG=1 shows the messages of the system libraries.\n"
         "Report problems with the output of the game and the steps that led to it.";
}

}  // namespace tova

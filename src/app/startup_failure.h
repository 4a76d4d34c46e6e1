// Why the game could not start, told so that a person can act on it: the file at fault and what
// is wrong with it, in Japanese for the message box and in English for standard error.
#pragma once
#include <string>

namespace tova {

struct Engine;

struct StartupProblem {
  std::string file;       // the file at fault, as named in the game folder
  std::string japanese;   // what is wrong with it (UTF-8)
  std::string english;
};

// The archives could not be opened: which of "tv_scr.tva" and "tv_gra.tva" is at fault.
StartupProblem DiagnoseArchives(const std::string& gameFolder);

// "_start" could not be loaded: a damaged script archive, no "_start" in it, or a "_start"
// that is cut short or damaged.
StartupProblem DiagnoseStartScript(const Engine& engine);

// The whole message: the fixed start-up text, the file and its problem, then the English lines.
std::string StartupFailureText(const char* headline, const std::string& gameFolder, const StartupProblem& problem);

}  // namespace tova

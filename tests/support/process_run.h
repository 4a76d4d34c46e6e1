// Runs the built programs as separate processes, the way a person starts them: arguments,
// environment additions, standard output and error captured to files, optionally as another
// user (when the tests run as root), with a deadline.
#pragma once
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace tova::test {

struct ProcessSpec {
  std::vector<std::string> args;             // args[0] is the program path
  std::map<std::string, std::string> env;    // set on top of the test's own environment
  std::vector<std::string> unset;            // removed from it
  std::string folder;                        // working folder ("" = the test's)
  bool asNobody = false;                     // drop to the "nobody" user first (root only)
};

class Process {
 public:
  explicit Process(const ProcessSpec& spec);
  ~Process();  // a process still running is killed
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // Waits at most seconds for the end; true when it ended. Then status() holds the raw status.
  bool Wait(double seconds);
  bool Running();
  void Signal(int signal);
  int status() const { return status_; }
  std::string Output() const;  // standard output so far
  std::string Errors() const;  // standard error so far
  // Polls until standard error holds text (true) or seconds pass (false).
  bool WaitForError(const std::string& text, double seconds);

 private:
  pid_t pid_ = -1;
  int status_ = -1;
  std::string outPath_, errPath_;
};

// The exit code of a process that exited, -1 when it was killed by a signal.
int ExitCode(int status);
// The signal that ended a process, 0 when it exited.
int EndSignal(int status);

// True when the tests run as root (so another user is needed to meet file permissions).
bool RunningAsRoot();
// Hands a folder (and what is in it) to the "nobody" user when running as root.
void GiveToNobody(const std::string& path);

}  // namespace tova::test

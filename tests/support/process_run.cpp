/*
 * Starts a program as a forked child, with its standard input read from /dev/null and its output
 * and errors sent to two temporary files named from the test's pid and a counter. Running polls
 * without blocking and records the exit status once. Wait and WaitForError poll against a
 * deadline. The destructor kills a child that is still running and deletes both files. When the
 * tests run as root, the child can drop to the nobody user, and GiveToNobody hands folders to that
 * user first.
 */
#include "support/process_run.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/play_run.h"

namespace tova::test {

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

}  // namespace

// The static counter keeps paths apart between Processes of one test process, and the pid keeps
// them apart between test processes. The parent returns at once; if fork fails, pid_ is -1 and
// Running reports false.
Process::Process(const ProcessSpec& spec) {
  static int counter = 0;
  const std::string base = std::filesystem::temp_directory_path().string() + "/tova-proc-" +
                           std::to_string(getpid()) + "-" + std::to_string(counter++);
  outPath_ = base + ".out";
  errPath_ = base + ".err";
  pid_ = fork();
  if (pid_ != 0) return;
  // The child: nothing here may return into the test.
  int out = open(outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int err = open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int in = open("/dev/null", O_RDONLY);
  // The exit codes 120 to 123 tell which step of the child failed: opening files, changing folder,
  // dropping the user, or exec.
  if (out < 0 || err < 0 || in < 0) _exit(120);
  dup2(in, 0), dup2(out, 1), dup2(err, 2);
  for (const std::string& name : spec.unset) unsetenv(name.c_str());
  for (const auto& [name, value] : spec.env) setenv(name.c_str(), value.c_str(), 1);
  if (!spec.folder.empty() && chdir(spec.folder.c_str()) != 0) _exit(121);
  if (spec.asNobody && getuid() == 0) {
    // Supplementary groups and the group are dropped before the user, because once root is given
    // up those calls are no longer permitted.
    if (setgroups(0, nullptr) != 0 || setgid(kNoGroup) != 0 || setuid(kNobody) != 0) _exit(122);
  }
  std::vector<char*> argv;
  for (const std::string& arg : spec.args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  // execv does not search PATH, so args[0] must be a path to the program.
  execv(argv[0], argv.data());
  _exit(123);
}

// Wait reaps the killed child. Both files are removed whether or not the child ran.
Process::~Process() {
  if (Running()) {
    kill(pid_, SIGKILL);
    Wait(10);
  }
  unlink(outPath_.c_str());
  unlink(errPath_.c_str());
}

// The status is taken once; after that, Running returns false without calling waitpid again. done
// == 0 means the child is still running. A waitpid error counts as not running and leaves status_
// at -1.
bool Process::Running() {
  if (pid_ <= 0 || status_ != -1) return false;
  int status = 0;
  pid_t done = waitpid(pid_, &status, WNOHANG);
  if (done == pid_) status_ = status;
  return done == 0;
}

// Polls every 20 ms. It returns true only when a status was recorded, so a child that could not be
// waited for gives false.
bool Process::Wait(double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (Running()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return status_ != -1;
}

void Process::Signal(int signal) {
  if (Running()) kill(pid_, signal);
}

std::string Process::Output() const { return ReadAll(outPath_); }
std::string Process::Errors() const { return ReadAll(errPath_); }

// The whole error file is read again on every 50 ms poll.
bool Process::WaitForError(const std::string& text, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (Errors().find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// These decode the raw status that status() returns.
int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
int EndSignal(int status) { return WIFSIGNALED(status) ? WTERMSIG(status) : 0; }

bool RunningAsRoot() { return getuid() == 0; }

// lchown changes a link itself, not the target it points to. The walk stops at the first failure
// and leaves the remaining entries unchanged.
void GiveToNobody(const std::string& path) {
  if (!RunningAsRoot()) return;
  if (lchown(path.c_str(), kNobody, kNoGroup) != 0) return;
  std::error_code ignored;
  if (!std::filesystem::is_directory(path, ignored)) return;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path, ignored)) {
    if (lchown(entry.path().c_str(), kNobody, kNoGroup) != 0) return;
  }
}

}  // namespace tova::test

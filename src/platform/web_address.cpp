/*
 * Checks that a text is an http or https address and opens it with xdg-open as a child process,
 * spawned without a shell and reaped later without waiting.
 */
#include "platform/web_address.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

extern char** environ;

namespace tova::platform {

namespace {

// Only the text is lowered; prefix must already be lower-case ASCII.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
  size_t i = 0;
  for (; prefix[i] != '\0'; ++i) {
    if (i >= text.size()) return false;
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool IsWebAddress(const std::string& address) {
  const size_t scheme = StartsWithNoCase(address, "http:") ? 5 : StartsWithNoCase(address, "https:") ? 6 : 0;
  // A bare scheme is rejected: "HTTPS:" gives scheme 6 and size 6.
  if (scheme == 0 || address.size() == scheme) return false;
  return std::none_of(address.begin(), address.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

std::vector<std::string> WebAddressCommand(const std::string& address) { return {"xdg-open", address}; }

pid_t StartWebAddressCommand(const std::string& address) {
  std::vector<std::string> command = WebAddressCommand(address);
  std::vector<char*> argv;
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = -1;
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return child;
}

void ReapEndedCommands(std::vector<pid_t>& children) {
  // waitpid with WNOHANG gives 0 while the child runs; an ended child (its pid) or an error (-1)
  // removes the entry.
  std::erase_if(children, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

}  // namespace tova::platform

// Opening a web address with the desktop's handler: "xdg-open ADDRESS", started directly (no
// shell reads the address) and left to run on its own.
#pragma once
#include <string>
#include <vector>
#include <sys/types.h>

namespace tova::platform {

// True for an address the game may hand to the desktop: "http:" or "https:" (any letter case)
// followed by something, without control characters.
bool IsWebAddress(const std::string& utf8Address);

// The program and arguments that open an address.
std::vector<std::string> WebAddressCommand(const std::string& utf8Address);

// Starts the command without a shell; the child's id, or -1 when it could not be started.
pid_t StartWebAddressCommand(const std::string& utf8Address);

// Collects the commands started earlier that have ended (never waits).
void ReapEndedCommands(std::vector<pid_t>& children);

}  // namespace tova::platform

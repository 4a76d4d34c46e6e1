// The system libraries (sound and display back ends) print notes of their own on standard error
// at every start: "ALSA lib ... cannot find card", "XDG_RUNTIME_DIR is invalid" and the like.
// They mean nothing to a player, so they are kept out of the terminal unless TOVA_DEBUG is set
// (to anything but "" or "0"), in which case they pass as before.
#pragma once

namespace tova::platform {

// Turns the ALSA library's own error printer off (unless debugging). Call once at start.
void QuietLibraryMessages();

// True when TOVA_DEBUG asks for the libraries' messages.
bool LibraryMessagesWanted();

// While one of these lives, whatever is written to standard error is held back; at its end it
// is passed on when LibraryMessagesWanted(), else dropped. Wraps library calls that print.
class LibraryOutputScope {
 public:
  LibraryOutputScope();
  ~LibraryOutputScope();
  LibraryOutputScope(const LibraryOutputScope&) = delete;
  LibraryOutputScope& operator=(const LibraryOutputScope&) = delete;

 private:
  int savedError_ = -1;
  int capture_ = -1;
};

}  // namespace tova::platform

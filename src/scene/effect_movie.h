// Movie playback of the movie command: the movie holds the whole screen (presentationLock 1)
// until it ends or a click stops it. Frames follow the frame clock.
#pragma once
#include <memory>
#include <string>

namespace tova {

namespace platform {
class MoviePlayer;
}

struct Engine;

struct MovieState {
  std::shared_ptr<platform::MoviePlayer> player;
  int image = -1;    // the current frame, a screen-size soft image
  int graphic = -1;  // made from it
  int64_t startMs = 0;
};

// ANIM: extracts the movie `name` from the movie archive and starts it; true when it opened.
bool StartMovie(Engine& engine, const std::string& name);
// Composition step 3: true when a movie owns the frame. A movie that has ended is released
// (lock cleared, temporary file deleted) and the frame stays black.
bool DrawMovie(Engine& engine);
// A click on a playing movie (lock 1): it stops at once.
void StopMovie(Engine& engine);

}  // namespace tova

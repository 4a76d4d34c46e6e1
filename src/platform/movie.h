// Movie decoding for the movie command: a movie file's bytes are opened through a custom I/O
// context (no path is handed to the decoder) and its video frames are converted to B, G, R, A
// pictures of a fixed size. Frames are chosen by the time since the start that the caller
// passes in, so a virtual clock gives the same frames on every run. The movie's sound is decoded
// apart (movie_sound.h) from the same bytes.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace tova::platform {

class MoviePlayer {
 public:
  // A player of the movie in `bytes` whose frames are scaled to width x height; null when the
  // bytes hold no video stream the decoder can read, or the size is not 1..16384.
  static std::unique_ptr<MoviePlayer> Open(std::vector<uint8_t> bytes, int width, int height);
  static std::unique_ptr<MoviePlayer> Open(std::shared_ptr<const std::vector<uint8_t>> bytes, int width, int height);
  virtual ~MoviePlayer() = default;

  // Decodes up to the frame that shows `ms` milliseconds after the start. True while the movie
  // plays; false once the last frame's time has passed (or the stream cannot be read on).
  virtual bool Advance(int64_t ms) = 0;
  // The current frame: width x height x 4 bytes B, G, R, A (alpha 255), black before the first.
  virtual const std::vector<uint8_t>& Frame() const = 0;
  // Frames decoded so far.
  virtual int framesDecoded() const = 0;
};

}  // namespace tova::platform

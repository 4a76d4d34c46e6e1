// The sound of a movie for the mixer: the movie's bytes are demuxed a second time, apart from
// the pictures, and the best audio stream is decoded and converted to the mixer's 44.1 kHz
// stereo as the mixer's window asks for it. Only codecs of a fixed list are played.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio_source.h"

namespace tova::platform {

enum class MovieSoundKind {
  kNone,      // the movie has no sound (or none that opens): it plays silently
  kRefused,   // its sound is in a codec outside the list: it plays silently, and the caller says so
  kPlayable,
};

struct MovieSound {
  MovieSoundKind kind = MovieSoundKind::kNone;
  std::string codec;  // the codec's short name, when there is a sound stream
  std::unique_ptr<SoundSource> source;  // set when playable
};

// The codecs a movie's sound may be in: MPEG audio layers 1 to 3, Vorbis and plain PCM.
bool MovieSoundCodecAllowed(const std::string& codec);

MovieSound OpenMovieSound(std::shared_ptr<const std::vector<uint8_t>> bytes);

}  // namespace tova::platform

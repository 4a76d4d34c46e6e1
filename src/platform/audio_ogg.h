// Ogg Vorbis decoding from memory (DecodeOgg, declared with the other decoders in audio_pcm.h).
#pragma once
#include "platform/audio_pcm.h"

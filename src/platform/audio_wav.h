// Plain PCM WAV decoding from memory (DecodeWav, declared with the other decoders in audio_pcm.h).
#pragma once
#include "platform/audio_pcm.h"

#include "app/speech.h"

#include <unordered_map>

#include "app/engine.h"
#include "app/load_settings.h"
#include "platform/sjis.h"

namespace tova {

namespace {

constexpr const char* kSelfVoicingKey = "SELF_VOICE";

struct Speech {
  SpeechSink sink;
  bool read = false;  // the per-user choice has been read
  bool on = false;
};

// One entry per engine that has a sink or has spoken.
Speech& SpeechOf(const Engine& engine) {
  static std::unordered_map<const Engine*, Speech> speech;
  return speech[&engine];
}

// The per-user choice is read the first time it matters.
bool SelfVoicingOn(Engine& engine, Speech& speech) {
  if (!speech.read) {
    speech.on = ReadRegistryInt(engine, kSelfVoicingKey, 0) != 0;
    speech.read = true;
  }
  return speech.on;
}

}  // namespace

void SetSpeechSink(const Engine& engine, SpeechSink sink) {
  Speech& speech = SpeechOf(engine);
  speech = Speech{};
  speech.sink = std::move(sink);
}

void SpeakText(Engine& engine, const std::string& sjis) {
  Speech& speech = SpeechOf(engine);
  if (sjis.empty() || !speech.sink || !SelfVoicingOn(engine, speech)) return;
  speech.sink(platform::SjisToUtf8(sjis));
}

void ToggleSelfVoicing(Engine& engine) {
  Speech& speech = SpeechOf(engine);
  speech.on = !SelfVoicingOn(engine, speech);
  WriteRegistryInt(engine, kSelfVoicingKey, speech.on ? 1 : 0);
  if (speech.sink) speech.sink(speech.on ? "self-voicing on" : "");
}

}  // namespace tova

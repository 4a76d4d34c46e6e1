// The system's speech service (speech-dispatcher), loaded at run time when self-voicing first
// speaks: a machine without it plays silently and says so once on standard error. Saying never
// waits: a worker thread connects and hands over the newest text, cancelling the one being said,
// so a slow or starting service never holds a frame.
#pragma once
#include <memory>
#include <string>

namespace tova::platform {

class SpeechService {
 public:
  SpeechService();
  ~SpeechService();
  SpeechService(const SpeechService&) = delete;
  SpeechService& operator=(const SpeechService&) = delete;

  // Says the UTF-8 text in place of whatever is being said (empty: only stop).
  void Say(const std::string& utf8);

 private:
  struct Worker;
  std::unique_ptr<Worker> worker_;
};

}  // namespace tova::platform

// The demo game with story scripts of a test's own: compiled from UTF-8 sources with the demo's
// defines and packed into a patch archive of a private copy, so that a run starts one by
// dropping a file of the same name on the window, as an author would. A script that replaces one
// of the demo's keeps its read-mark numbers; a new one keeps no read marks.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "support/demo_game.h"

namespace tova::test {

struct DemoScript {
  std::string name;    // without the ".S"
  std::string source;  // UTF-8
};

class PatchedDemo {
 public:
  explicit PatchedDemo(std::initializer_list<DemoScript> scripts) : PatchedDemo(std::vector<DemoScript>(scripts)) {}
  explicit PatchedDemo(const std::vector<DemoScript>& scripts);
  PatchedDemo(const PatchedDemo&) = delete;
  PatchedDemo& operator=(const PatchedDemo&) = delete;

  bool ok() const { return ok_; }  // false (with a test failure) when the scripts did not build
  const std::string& path() const { return game_.path(); }

  // Runs "tova-tool play COPY --frames FRAMES --input INPUT EXTRA..." on the copy.
  ProcessResult Play(const std::string& input, int frames, const std::vector<std::string>& extra = {}) const;

 private:
  TempFolder work_;
  DemoGame game_;
  bool ok_ = false;
};

}  // namespace tova::test

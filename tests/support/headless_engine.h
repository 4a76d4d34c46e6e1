// The engine on the headless platform, set up once for every test that drives the engine in this
// process: the platform opened at a size, the script errors collected, and pictures handed out by
// name from a table the test fills (no archives needed).
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/engine.h"
#include "app/game_run.h"
#include "platform/headless.h"
#include "platform/line_log.h"

namespace tova::test {

// Collects the script-error lines.
class CollectingLog : public platform::LineLog {
 public:
  void WriteLine(const std::string& utf8) override { lines.push_back(utf8); }
  std::vector<std::string> lines;
};

// Pictures by name (compared upper-cased) and how often each was loaded.
class PictureTable {
 public:
  void Add(const std::string& name, PictureBuffer picture);
  int loads(const std::string& name) const;
  int totalLoads() const;
  // The engine's picture loader, reading this table.
  static std::optional<PictureBuffer> Load(void* table, Engine&, const std::string& name);

 private:
  std::map<std::string, PictureBuffer> pictures_;
  std::map<std::string, int> loads_;
};

// A w x h picture of one colour, or one made pixel by pixel (bytes B, G, R, A).
PictureBuffer SolidPicture(int width, int height, uint8_t b, uint8_t g, uint8_t r, uint8_t a = 255);
PictureBuffer PixelPicture(int width, int height, const std::function<std::array<uint8_t, 4>(int x, int y)>& pixel);

class HeadlessEngine {
 public:
  // `platform` replaces the plain headless platform (a test with a clock of its own).
  explicit HeadlessEngine(std::unique_ptr<platform::HeadlessPlatform> platform = nullptr);
  // Opens the platform at width x height and wires the engine to it, to the error log and to the
  // picture table. False when the platform does not open.
  bool Start(int width, int height);

  Engine& engine() { return *engine_; }
  platform::HeadlessPlatform& headless() { return *platform_; }
  platform::Renderer& renderer() { return platform_->renderer(); }
  PictureTable& pictures() { return pictures_; }
  const std::vector<std::string>& errors() const { return log_.lines; }
  // The back buffer's pixel (x, y) as 0xAARRGGBB.
  uint32_t BackPixel(int x, int y);

 private:
  std::unique_ptr<platform::HeadlessPlatform> platform_;
  std::unique_ptr<Engine> engine_;
  CollectingLog log_;
  PictureTable pictures_;
};

// A whole game run in this process, as `tova-tool play` runs it: the current folder is the game
// folder for the run, input events come from `events` (the play event format), settings live in
// `settingsDir`. `prepare` may attach observers to the platform before the run starts; `finished`
// sees the engine after its shutdown.
struct InProcessPlay {
  std::string gameDir;
  std::string events;
  std::string settingsDir;
  std::function<void(platform::HeadlessPlatform&)> prepare;
  RunObserver observer;
  std::function<void(const Engine&)> finished;
};
RunResult PlayInProcess(const InProcessPlay& play);

}  // namespace tova::test

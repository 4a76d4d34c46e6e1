// The game as a player starts it: `tova` spawned in its own process with a real SDL window, watched
// from outside through the X server. Times are read from the window's pixels (never from a log);
// clicks are synthetic X events (XTest), so they take the path a mouse click takes.
//
// The game is made by the project's own tools at start: `tova-tool new`, a 1280 x 720 story of two
// plain backgrounds, two characters, the message window and 20 Japanese lines, with a 1000 ms timed
// cross-fade after line 10; a second game starts with the same fade from its very first frame.
//
// Figures (medians over the runs; PROCESS_RUNS sets how many, 5 by default):
//   mapped_ms        spawn -> the window is mapped
//   first_frame_ms   spawn -> the first picture drawn in the window
//   line1_ms         spawn -> the first line's first characters on screen (warm: the glyph table exists)
//   click_ms         click -> the next line's first characters on screen (9 clicks a run)
//   rss_idle_mb      resident memory idle on line 1;  peak_rss_mb: the whole run's high-water mark
//   idle_cpu_pct     CPU of one core while idle on line 1
//   cpu_per_click_ms engine CPU per advance (the click phase's CPU time / clicks)
//   fade_ms          the 1000 ms fade as shown (first changed frame -> last);
//   fade_click_ms    click -> the line after the fade;  start_fade_ms: the fade run from the first frame
//
// PROCESS_TOVA names another `tova` to measure (an older build, for a before/after).
// Run it on a display big enough for the window, e.g.
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_process
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/png.h"

namespace {

constexpr int kStrip = 20;                // the menu strip above the game area, in window pixels
constexpr int kTextX = 160, kTextY = 550;  // the first glyph cells of the message text
constexpr int kTextW = 64, kTextH = 48;
constexpr int kProbeX = 8, kProbeY = 8;    // a corner of the background no character covers
constexpr uint32_t kBgOne = 0x00C04020;   // 0xRRGGBB
constexpr uint32_t kBgTwo = 0x002060C0;
constexpr int kClicks = 9;
constexpr int kTimeoutMs = 20000;

double NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

void SleepMs(double ms) {
  timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms * 1e6) % 1000000000L};
  nanosleep(&ts, nullptr);
}

double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

bool WriteText(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && ok;
}

bool SolidPicture(const std::string& path, uint32_t rgb) {
  std::vector<uint8_t> bgra(1280 * 720 * 4);
  for (size_t i = 0; i < bgra.size(); i += 4) {
    bgra[i] = rgb & 0xFF;
    bgra[i + 1] = (rgb >> 8) & 0xFF;
    bgra[i + 2] = (rgb >> 16) & 0xFF;
    bgra[i + 3] = 0xFF;
  }
  return tova::platform::WritePngFile(path, 1280, 720, bgra.data(), false);
}

// Starts a program in a folder, its output thrown away.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& folder) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  if (chdir(folder.c_str()) != 0) _exit(127);
  int devnull = ::open("/dev/null", O_WRONLY);
  if (devnull >= 0) {
    dup2(devnull, 1);
    dup2(devnull, 2);
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execv(args[0], args.data());
  _exit(127);
}

// Runs a program to its end in a folder; true when it exits 0.
bool RunToEnd(const std::vector<std::string>& argv, const std::string& folder) {
  pid_t pid = Spawn(argv, folder);
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

const char* kStoryHead = "!S1=1\n@BG BG_ONE,0\n@SPR #A,#B\n";
const char* kFirstChars[] = {"あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ",
                             "さ", "し", "す", "せ", "そ", "た", "ち", "つ", "て", "と"};

// Line i (0-based) starts with its own character, so each new line changes the watched cells.
std::string StoryLines() {
  std::string s;
  for (int i = 0; i < 20; ++i) {
    s += std::string(kFirstChars[i]) + "行目の文章です。物語はゆっくりと進んでいく。\n";
    s += "!V10=" + std::to_string(i + 1) + "\n";
    if (i == 9) s += "@BG BG_TWO,1000\n";  // a 1000 ms timed cross-fade
  }
  return s + "@GAMECLR\n@JMP _start\n";
}

// Makes the two games into `root`: story (the click run) and fade (the fade from the first frame).
bool MakeGames(const std::string& root) {
  const std::string tool = TOVA_TOOL_PATH;
  const std::map<std::string, std::string> starts = {
      {"story", std::string(kStoryHead) + StoryLines()},
      {"fade", "!S1=1\n@BG BG_ONE,1000\nあ最初の行です。\n!V10=1\nい二行目です。\n@JMP _start\n"},
  };
  for (const auto& [name, start] : starts) {
    const std::string src = root + "/" + name + "-src", out = root + "/" + name;
    if (!RunToEnd({tool, "new", src}, root)) return false;
    if (!WriteText(src + "/scripts/_start.S", start)) return false;
    if (!SolidPicture(src + "/pictures/BG_ONE.png", kBgOne)) return false;
    if (!SolidPicture(src + "/pictures/BG_TWO.png", kBgTwo)) return false;
    if (!RunToEnd({tool, "build", src, out}, root)) return false;
  }
  return true;
}

// The child's memory and CPU, from /proc.
long StatusKb(pid_t pid, const char* field) {
  FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
  if (f == nullptr) return -1;
  char line[256];
  long kb = -1;
  size_t n = std::strlen(field);
  while (std::fgets(line, sizeof line, f) != nullptr) {
    if (std::strncmp(line, field, n) == 0) kb = std::strtol(line + n, nullptr, 10);
  }
  std::fclose(f);
  return kb;
}

double CpuMs(pid_t pid) {
  FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
  if (f == nullptr) return -1;
  char buf[1024];
  size_t len = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  buf[len] = 0;
  const char* p = std::strrchr(buf, ')');
  if (p == nullptr) return -1;
  unsigned long utime = 0, stime = 0;
  // Fields after the command: state(3) ... utime(14) stime(15).
  std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime);
  return (utime + stime) * 1000.0 / sysconf(_SC_CLK_TCK);
}

class Screen {
 public:
  explicit Screen(Display* display) : d_(display) {}

  // The game's top-level window once it is mapped, or 0.
  Window MappedWindowOf(pid_t pid) {
    Atom pidAtom = XInternAtom(d_, "_NET_WM_PID", True);
    if (pidAtom == None) return 0;
    Window root = DefaultRootWindow(d_), parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d_, root, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
      Atom type;
      int format;
      unsigned long items, after;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(d_, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                             &data) == Success &&
          data != nullptr && items == 1) {
        if (static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid) {
          XWindowAttributes attrs;
          if (XGetWindowAttributes(d_, children[i], &attrs) && attrs.map_state == IsViewable) found = children[i];
        }
      }
      if (data != nullptr) XFree(data);
    }
    if (children != nullptr) XFree(children);
    return found;
  }

  // Pixels (0xRRGGBB) of a rectangle of the game area.
  std::vector<uint32_t> Read(Window w, int x, int y, int width, int height) {
    std::vector<uint32_t> out;
    XImage* image = XGetImage(d_, w, x, y + kStrip, width, height, AllPlanes, ZPixmap);
    if (image == nullptr) return out;
    out.reserve(static_cast<size_t>(width) * height);
    for (int j = 0; j < height; ++j) {
      for (int i = 0; i < width; ++i) out.push_back(XGetPixel(image, i, j) & 0xFFFFFF);
    }
    XDestroyImage(image);
    return out;
  }

  void Click(Window w, int x, int y) {
    int rx = 0, ry = 0;
    Window child;
    XTranslateCoordinates(d_, w, DefaultRootWindow(d_), x, y + kStrip, &rx, &ry, &child);
    XTestFakeMotionEvent(d_, DefaultScreen(d_), rx, ry, CurrentTime);
    XTestFakeButtonEvent(d_, 1, True, CurrentTime);
    XTestFakeButtonEvent(d_, 1, False, CurrentTime);
    XFlush(d_);
  }

  void SavePng(Window w, const std::string& path) {
    std::vector<uint32_t> px = Read(w, 0, 0, 1280, 720);
    if (px.empty()) return;
    tova::platform::WritePngFile(path, 1280, 720, reinterpret_cast<const uint8_t*>(px.data()), false);
  }

 private:
  Display* d_;
};

bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift = 0; shift < 24; shift += 8) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance) {
      return false;
    }
  }
  return true;
}

// Bright pixels of the text (white, or light blue once read) in the watched cells.
int TextPixels(const std::vector<uint32_t>& cells) {
  return static_cast<int>(std::count_if(cells.begin(), cells.end(), [](uint32_t p) {
    return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) > 560;
  }));
}

// Polls until `done` holds; returns the time it first held, or -1 after the timeout.
double WaitFor(const std::function<bool()>& done, double pollMs = 0.5) {
  const double start = NowMs();
  while (NowMs() - start < kTimeoutMs) {
    if (done()) return NowMs();
    SleepMs(pollMs);
  }
  return -1;
}

struct Game {
  pid_t pid = -1;
  Window window = 0;
  double spawnMs = 0;
  ~Game() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
};

using Figures = std::map<std::string, std::vector<double>>;

std::string g_root;

std::string TovaPath() {
  const char* other = std::getenv("PROCESS_TOVA");
  return other != nullptr ? other : TOVA_PATH;
}

bool StoryRun(Screen& screen, Figures& figures, bool warmUp) {
  Game game;
  game.spawnMs = NowMs();
  game.pid = Spawn({TovaPath()}, g_root + "/story");
  const double mapped = WaitFor([&] { return (game.window = screen.MappedWindowOf(game.pid)) != 0; });
  if (mapped < 0) return false;
  const double first = WaitFor([&] {
    auto p = screen.Read(game.window, kProbeX, kProbeY, 1, 1);
    return !p.empty() && p[0] != 0;
  });
  std::vector<uint32_t> cells;
  const double line1 = WaitFor([&] {
    cells = screen.Read(game.window, kTextX, kTextY, kTextW, kTextH);
    return TextPixels(cells) >= 20;
  });
  if (first < 0 || line1 < 0) {
    std::fprintf(stderr, "no first frame or line 1 (%.0f %.0f)\n", first, line1);
    if (std::getenv("PROCESS_SHOT") != nullptr) screen.SavePng(game.window, g_root + "/start.png");
    return false;
  }
  if (warmUp) return true;  // the first run builds the glyph table
  if (std::getenv("PROCESS_SHOT") != nullptr) screen.SavePng(game.window, g_root + "/line1.png");
  SleepMs(1500);
  const double rss = StatusKb(game.pid, "VmRSS:") / 1024.0;
  const double cpu0 = CpuMs(game.pid), idle0 = NowMs();
  SleepMs(2000);
  const double idleCpu = 100.0 * (CpuMs(game.pid) - cpu0) / (NowMs() - idle0);

  const double clickCpu0 = CpuMs(game.pid);
  for (int i = 0; i < kClicks; ++i) {
    const std::vector<uint32_t> before = screen.Read(game.window, kTextX, kTextY, kTextW, kTextH);
    const double at = NowMs();
    screen.Click(game.window, 640, 200);
    const double seen = WaitFor(
        [&] {
          cells = screen.Read(game.window, kTextX, kTextY, kTextW, kTextH);
          return cells != before && TextPixels(cells) >= 20;
        },
        0.25);
    if (seen < 0) {
      std::fprintf(stderr, "click %d: no new line\n", i + 1);
      if (std::getenv("PROCESS_SHOT") != nullptr) screen.SavePng(game.window, g_root + "/click.png");
      return false;
    }
    figures["click_ms"].push_back(seen - at);
    SleepMs(400);  // the line types out; the next click is on a still page
  }
  const double clickCpu = (CpuMs(game.pid) - clickCpu0) / kClicks;

  // Line 10 is up: the click starts the fade to the second background, then line 11 comes.
  const std::vector<uint32_t> before = screen.Read(game.window, kTextX, kTextY, kTextW, kTextH);
  const double at = NowMs();
  screen.Click(game.window, 640, 200);
  const double fadeStart = WaitFor([&] {
    auto p = screen.Read(game.window, kProbeX, kProbeY, 1, 1);
    return !p.empty() && !Near(p[0], kBgOne, 2);
  });
  const double fadeEnd = WaitFor([&] {
    auto p = screen.Read(game.window, kProbeX, kProbeY, 1, 1);
    return !p.empty() && Near(p[0], kBgTwo, 2);
  });
  const double line11 = WaitFor([&] {
    cells = screen.Read(game.window, kTextX, kTextY, kTextW, kTextH);
    return cells != before && TextPixels(cells) >= 20;
  });
  if (fadeStart < 0 || fadeEnd < 0 || line11 < 0) {
    std::fprintf(stderr, "the fade run did not finish (%.0f %.0f %.0f)\n", fadeStart, fadeEnd, line11);
    return false;
  }
  figures["mapped_ms"].push_back(mapped - game.spawnMs);
  figures["first_frame_ms"].push_back(first - game.spawnMs);
  figures["line1_ms"].push_back(line1 - game.spawnMs);
  figures["rss_idle_mb"].push_back(rss);
  figures["idle_cpu_pct"].push_back(idleCpu);
  figures["cpu_per_click_ms"].push_back(clickCpu);
  figures["fade_ms"].push_back(fadeEnd - fadeStart);
  figures["fade_click_ms"].push_back(line11 - at);
  figures["fade_wait_ms"].push_back(fadeStart - at);       // click -> the fade's first changed frame
  figures["after_fade_ms"].push_back(line11 - fadeEnd);    // the fade's last frame -> the next line
  SleepMs(300);
  figures["peak_rss_mb"].push_back(StatusKb(game.pid, "VmHWM:") / 1024.0);
  return true;
}

// The fade that starts with the game: from the first frame that shows it to its end.
bool StartFadeRun(Screen& screen, Figures& figures) {
  Game game;
  game.pid = Spawn({TovaPath()}, g_root + "/fade");
  if (WaitFor([&] { return (game.window = screen.MappedWindowOf(game.pid)) != 0; }) < 0) return false;
  const double start = WaitFor([&] {
    auto p = screen.Read(game.window, kProbeX, kProbeY, 1, 1);
    return !p.empty() && p[0] != 0;
  });
  const double end = WaitFor([&] {
    auto p = screen.Read(game.window, kProbeX, kProbeY, 1, 1);
    return !p.empty() && Near(p[0], kBgOne, 2);
  });
  if (start < 0 || end < 0) return false;
  figures["start_fade_ms"].push_back(end - start);
  return true;
}

void Process(benchmark::State& state) {
  Display* display = XOpenDisplay(nullptr);
  int event = 0, error = 0, major = 0, minor = 0;
  if (display == nullptr || !XTestQueryExtension(display, &event, &error, &major, &minor)) {
    state.SkipWithError("needs an X display with the XTest extension (run it under xvfb-run)");
    return;
  }
  char folder[] = "/tmp/tova-process-XXXXXX";
  if (mkdtemp(folder) == nullptr) return;
  g_root = folder;
  // The games' saves, settings and caches stay in the run's own folder.
  setenv("HOME", g_root.c_str(), 1);
  for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) unsetenv(v);
  if (!MakeGames(g_root)) {
    state.SkipWithError("the games could not be made (tova-tool new / build failed)");
    return;
  }
  const char* runsText = std::getenv("PROCESS_RUNS");
  const int runs = runsText != nullptr ? std::max(1, std::atoi(runsText)) : 5;
  Screen screen(display);
  Figures figures;
  for (auto _ : state) {
    if (!StoryRun(screen, figures, true)) {
      state.SkipWithError("the warm-up run did not show line 1");
      break;
    }
    for (int i = 0; i < runs; ++i) {
      if (!StoryRun(screen, figures, false)) state.SkipWithError("a story run did not finish");
      if (!StartFadeRun(screen, figures)) state.SkipWithError("a start fade run did not finish");
    }
  }
  for (const auto& [name, values] : figures) {
    state.counters[name] = Median(values);
    std::string all;
    for (double v : values) all += " " + std::to_string(static_cast<int>(v * 10 + 0.5) / 10.0).substr(0, 6);
    std::fprintf(stderr, "%-18s median %8.1f  of%s\n", name.c_str(), Median(values), all.c_str());
  }
  if (std::getenv("PROCESS_KEEP") == nullptr) RunToEnd({"/bin/rm", "-rf", g_root}, "/");
  XCloseDisplay(display);
}
BENCHMARK(Process)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();

// The SDL backend's modal message box. It is a small window of the layer's own, drawn with the
// installed Japanese face: the window system's plain box of SDL draws Latin-1 only on X11, so a
// Japanese message came out unreadable. The text also goes to standard error, for a player who
// started the game from a terminal (and for when no display can show a box at all).
#include <cstring>

#include "platform/console.h"
#include "platform/message_box_layout.h"
#include "platform/platform_sdl.h"
#include "platform/sjis.h"
#include "platform/stop_signals.h"

namespace tova::platform {

namespace {

constexpr int kBoxFontPixels = 15;
constexpr uint8_t kBack = 240, kButtonFace = 225, kButtonLit = 205, kEdge = 150;

void FillBox(std::vector<uint8_t>& pixels, int width, const Rect& r, uint8_t grey) {
  for (int y = r.y; y < r.y + r.h; ++y) {
    for (int x = r.x; x < r.x + r.w; ++x) {
      uint8_t* p = pixels.data() + (static_cast<size_t>(y) * width + x) * 4;
      p[0] = p[1] = p[2] = grey;
      p[3] = 255;
    }
  }
}

bool Inside(const Rect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }

class OwnMessageBox {
 public:
  bool Open(const std::string& title, const std::string& text) {
    if (!painter_.LoadFont(kBoxFontPixels)) return false;
    lines_ = SplitLines(text);
    std::vector<int> widths;
    for (const std::string& line : lines_) widths.push_back(painter_.MeasureUtf8(line));
    layout_ = LayOutMessageBox(widths, painter_.LineHeight(), painter_.MeasureUtf8("OK"));
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, layout_.size.x,
                               layout_.size.y, SDL_WINDOW_SHOWN);
    if (window_ == nullptr) return false;
    SDL_RaiseWindow(window_);
    return true;
  }
  ~OwnMessageBox() {
    if (window_ != nullptr) SDL_DestroyWindow(window_);
  }

  // Waits until the player dismisses the box: OK, Enter, Escape, Space or the close box.
  // Returns true when the whole program was asked to quit meanwhile.
  bool Run() {
    const Uint32 id = SDL_GetWindowID(window_);
    Paint();
    while (true) {
      SDL_Event event;
      if (!SDL_WaitEventTimeout(&event, 100)) continue;
      switch (event.type) {
        case SDL_QUIT: return true;
        case SDL_WINDOWEVENT:
          if (event.window.windowID != id) break;
          if (event.window.event == SDL_WINDOWEVENT_CLOSE) return false;
          if (event.window.event == SDL_WINDOWEVENT_EXPOSED) Paint();
          break;
        case SDL_KEYDOWN:
          switch (event.key.keysym.sym) {
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
            case SDLK_ESCAPE:
            case SDLK_SPACE: return false;
            default: break;
          }
          break;
        case SDL_MOUSEMOTION:
          if (event.motion.windowID == id) SetLit(Inside(layout_.button, event.motion.x, event.motion.y));
          break;
        case SDL_MOUSEBUTTONUP:
          if (event.button.windowID == id && Inside(layout_.button, event.button.x, event.button.y)) return false;
          break;
        default: break;
      }
    }
  }

 private:
  void SetLit(bool lit) {
    if (lit == lit_) return;
    lit_ = lit;
    Paint();
  }

  void Paint() {
    const int width = layout_.size.x, height = layout_.size.y;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    FillBox(pixels, width, Rect{0, 0, width, height}, kBack);
    for (size_t i = 0; i < lines_.size(); ++i) {
      painter_.PaintUtf8(lines_[i], pixels.data(), width, height, layout_.lineTops[i].x, layout_.lineTops[i].y);
    }
    const Rect& b = layout_.button;
    FillBox(pixels, width, b, kEdge);
    FillBox(pixels, width, Rect{b.x + 1, b.y + 1, b.w - 2, b.h - 2}, lit_ ? kButtonLit : kButtonFace);
    painter_.PaintUtf8("OK", pixels.data(), width, height, b.x + (b.w - painter_.MeasureUtf8("OK")) / 2,
                       b.y + (b.h - painter_.LineHeight()) / 2);
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                             SDL_PIXELFORMAT_ARGB8888);
    if (target != nullptr && source != nullptr) {
      SDL_BlitSurface(source, nullptr, target, nullptr);
      SDL_UpdateWindowSurface(window_);
    }
    if (source != nullptr) SDL_FreeSurface(source);
  }

  MenuPainter painter_;
  std::vector<std::string> lines_;
  MessageBoxLayout layout_;
  SDL_Window* window_ = nullptr;
  bool lit_ = false;
};

// "title: text" on standard error, the later lines of the text indented under the first.
void WriteToTerminal(const std::string& title, const std::string& text) {
  std::string out = title + ": ";
  for (char c : text) out += c == '\n' ? std::string("\n  ") : std::string(1, c);
  WriteErrorLine(out);
}

}  // namespace

void SdlPlatform::ShowMessageBox(const std::string& title, const std::string& text) {
  ShowMessageBoxUtf8(SjisToUtf8(title), SjisToUtf8(text));
}

void SdlPlatform::ShowMessageBoxUtf8(const std::string& title, const std::string& text) {
  WriteToTerminal(title, text);
  // The player may end the program while the box waits: a stop signal then ends it at once.
  ModalScope modal;
  if (!EnsureVideo()) return;
  // A display nobody looks at (offscreen, dummy) gets the terminal only: a box there would wait
  // for a click that cannot come.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) return;
  OwnMessageBox box;
  if (box.Open(title, text)) {
    if (box.Run()) closed_ = true;
    Redraw(2);
    return;
  }
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), window_);
}

}  // namespace tova::platform

/*
 * Builds and tears down the SDL2 backend's window, renderer and game texture, and handles its
 * title, icon, dropped files, text input, web addresses and event pump. Init must run before the
 * window-dependent calls take effect. Without a window, SetWindowIcon does nothing, and
 * StartTextInput and StopTextInput only update the base class's state. End releases what Init
 * made, and the ended_ flag keeps End and ProcessMessages from acting on a platform that has
 * already been ended.
 */
#include "platform/platform_sdl.h"
#include "platform/web_address.h"

#include "platform/sjis.h"
#include "platform/stop_signals.h"

namespace tova::platform {

namespace {

// Pixel size of the menu strip's font, passed to the painter's LoadFont.
constexpr int kMenuFontPixels = 13;

}  // namespace

std::unique_ptr<Platform> MakeSdlPlatform() { return std::make_unique<SdlPlatform>(StandInClock{}); }

std::unique_ptr<Platform> MakeSdlPlatform(StandInClock clock) { return std::make_unique<SdlPlatform>(std::move(clock)); }

// The renderer starts at the default 640 x 480; Init replaces it when the setup asks for another
// size.
SdlPlatform::SdlPlatform(StandInClock clock)
    : renderer_(std::make_unique<Renderer>(gameWidth_, gameHeight_)), clock_(std::move(clock)) {
  // Stop signals are the game's own (platform/stop_signals.h), not turned into SDL_QUIT.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  originUs_ = NowUs();
}

// Audio is closed first so the opener thread is joined before subsystems quit. Video is quit only
// if this object started it, and SDL_Quit runs only once no subsystem remains initialised.
SdlPlatform::~SdlPlatform() {
  CloseAudio();
  End();
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool SdlPlatform::Init(const WindowSetup& setup) {
  // Refuses an empty or negative size, and a second Init while a window is still open.
  if (setup.width <= 0 || setup.height <= 0 || window_ != nullptr) return false;
  // A windowed game must not switch the desktop's compositor off.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // The software present must reach the window directly, not through a driver-backed texture.
  if (!setup.acceleratedPresent) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!EnsureVideo()) return false;
  // Game controllers are optional: without the subsystem the game simply has none.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);

  gameWidth_ = setup.width;
  gameHeight_ = setup.height;
  // For example, an 800 x 600 setup replaces the 640 x 480 renderer, while a 640 x 480 setup keeps
  // it.
  if (renderer_->screenWidth() != gameWidth_ || renderer_->screenHeight() != gameHeight_) {
    renderer_ = std::make_unique<Renderer>(gameWidth_, gameHeight_);
  }
  title_ = setup.title;
  // A zero or negative scale falls back to 1.0.
  scale_ = setup.scale > 0.0 ? setup.scale : 1.0;
  windowSizing_ = setup.windowSizing;
  mode_ = ScreenMode::Window;
  // Cleared so that End runs again for this window and a close from an earlier window does not end
  // the new one.
  ended_ = false;
  closed_ = false;

  // The menu measures text with the painter only when the font has loaded.
  if (painter_.LoadFont(kMenuFontPixels)) {
    menu().SetMeasure([this](const std::string& text) { return painter_.Measure(text); });
  }

  // The window's height includes the menu strip above the game area.
  Point size = WindowSizeForScale(gameWidth_, gameHeight_, scale_, kMenuStripHeight);
  // The window stays hidden until setup completes; every sizing policy except 1 (fixed size)
  // leaves it resizable.
  Uint32 flags = SDL_WINDOW_HIDDEN | (windowSizing_ != 1 ? SDL_WINDOW_RESIZABLE : 0);
  window_ = SDL_CreateWindow(SjisToUtf8(title_).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                             size.y, flags);
  if (window_ == nullptr) return false;
  // Recording the size means its size event is not taken for the player's own resizing.
  requestedSizes_ = {size};

  if (setup.acceleratedPresent) {
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  }
  if (sdlRenderer_ == nullptr) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (sdlRenderer_ == nullptr) {
    End();
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(sdlRenderer_, &info);
  // Whether vsync is in effect comes from what the renderer actually granted, which is false for
  // the software fallback.
  vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;

  // ARGB8888 is B, G, R, A in memory on a little-endian machine: the back buffer's own layout.
  gameTexture_ = SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, gameWidth_,
                                   gameHeight_);
  if (gameTexture_ == nullptr) {
    End();
    return false;
  }
  // With no blending, the texture overwrites what lies beneath it, and linear filtering smooths
  // the scaled image.
  SDL_SetTextureBlendMode(gameTexture_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(gameTexture_, SDL_ScaleModeLinear);

  SDL_StopTextInput();  // no input-method window until a name entry asks for one
  ApplyResizePolicy();
  SDL_ShowWindow(window_);
  pacer_.SetRefreshHz(RefreshRateHz());
  // A new window counts as a change of size, so two frames are drawn.
  Redraw(2);
  return true;
}

// The ended_ flag makes End idempotent. Textures are destroyed before their renderer, and the
// renderer before the window.
void SdlPlatform::End() {
  if (ended_) return;
  ended_ = true;
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
  pads_.clear();
  if (noticeTexture_ != nullptr) SDL_DestroyTexture(noticeTexture_);
  noticeTexture_ = nullptr;
  if (dropDownTexture_ != nullptr) SDL_DestroyTexture(dropDownTexture_);
  if (stripTexture_ != nullptr) SDL_DestroyTexture(stripTexture_);
  if (gameTexture_ != nullptr) SDL_DestroyTexture(gameTexture_);
  if (sdlRenderer_ != nullptr) SDL_DestroyRenderer(sdlRenderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  dropDownTexture_ = stripTexture_ = gameTexture_ = nullptr;
  sdlRenderer_ = nullptr;
  window_ = nullptr;
}

void SdlPlatform::SetWindowIcon(int width, int height, const uint8_t* bgra) {
  if (window_ == nullptr || width <= 0 || height <= 0 || bgra == nullptr) return;
  // ARGB8888 is B, G, R, A in memory on a little-endian machine. SDL copies the pixels.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(bgra), width, height, 32, width * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

void SdlPlatform::SetWindowTitle(const std::string& sjisTitle) {
  title_ = sjisTitle;
  if (window_ != nullptr) SDL_SetWindowTitle(window_, SjisToUtf8(title_).c_str());
}

bool SdlPlatform::OpenWebAddress(const std::string& utf8Address) {
  // Ended commands are collected before a new one starts, so webCommands_ holds only commands that
  // may still be running; a negative process id means the start failed.
  ReapEndedCommands(webCommands_);
  const pid_t child = StartWebAddressCommand(utf8Address);
  if (child < 0) return false;
  webCommands_.push_back(child);
  return true;
}

std::vector<std::string> SdlPlatform::TakeDroppedFiles() {
  std::vector<std::string> files;
  // The swap leaves dropped_ empty, so each path is returned exactly once.
  files.swap(dropped_);
  return files;
}

void SdlPlatform::ReadInput(InputSnapshot& out) {
  input_.Read(out);
  // The mouse fields from input_ are overwritten with the pointer mapped through the game view
  // into game pixels.
  Point game = WindowToGame(GameView(), gameWidth_, gameHeight_, PointerInWindow());
  out.mouseX = game.x;
  out.mouseY = game.y;
}

void SdlPlatform::StartTextInput(int x, int y) {
  // The base class records the state even without a window, so TextInputActive still holds.
  Platform::StartTextInput(x, y);
  if (window_ == nullptr) return;
  // The input method places its candidates beside the field, in window points.
  const Rect view = GameView();
  // The field is 160 x 20 game pixels scaled into window points. With a 1280 x 960 view at (0, 20)
  // and a 640 x 480 game, a field at (100, 200) becomes (200, 420) with a size of 320 x 40; the
  // max(1, ...) keeps the division away from zero.
  SDL_Rect field{view.x + x * view.w / std::max(1, gameWidth_), view.y + y * view.h / std::max(1, gameHeight_),
                 view.w * 160 / std::max(1, gameWidth_), view.h * 20 / std::max(1, gameHeight_)};
  SDL_SetTextInputRect(&field);
  SDL_StartTextInput();
}

void SdlPlatform::StopTextInput() {
  Platform::StopTextInput();
  if (window_ != nullptr) SDL_StopTextInput();
}

int SdlPlatform::ProcessMessages() {
  if (ended_) return -1;
  SDL_Event event;
  // Reset on every pass before the queued events are handled.
  closeSeenThisPass_ = false;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  // SIGTERM or SIGINT end the game as closing the window does.
  return (closed_ || StopSignal() != 0) ? -1 : 0;
}

}  // namespace tova::platform

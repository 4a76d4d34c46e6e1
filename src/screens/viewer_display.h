// The gallery's picture display: an item's seen pictures one per click, the first zooming out of
// the item's slot to the full screen, a marked picture scrolling or scaled as its mark says.
#pragma once
#include <string>
#include <vector>

#include "screens/viewer_layout.h"
#include "text/window_state.h"

namespace tova {

struct Engine;

constexpr int kZoomFrames = 16;

class PictureDisplay {
 public:
  bool Open() const { return open_; }
  bool Zooming() const { return open_ && zoomLeft_ > 0; }
  // Shows `names` (picture fields with their marks) from the first, zooming out of `from`.
  void Start(Engine& engine, std::vector<std::string> names, const ViewRect& from, bool loop);
  // A click: the next picture; after the last the display closes (or starts again with loop).
  void Next(Engine& engine);
  void Close(Engine& engine);
  // Frames of zoom and scroll.
  void Step(int frames);
  void Draw(Engine& engine);
  void Rebuild(Engine& engine);

  // Where the picture is drawn now: its top-left and its drawn size.
  int x() const { return x_; }
  int y() const { return y_; }
  int width() const { return drawWidth_; }
  int height() const { return drawHeight_; }
  size_t index() const { return index_; }

 private:
  void Show(Engine& engine, size_t index, bool zoom);

  bool open_ = false;
  std::vector<std::string> names_;
  size_t index_ = 0;
  bool loop_ = false;
  WindowPicture picture_;
  std::string mark_;
  ViewRect from_;
  int zoomLeft_ = 0;
  int screenWidth_ = 0, screenHeight_ = 0;
  int x_ = 0, y_ = 0, drawWidth_ = 0, drawHeight_ = 0;
};

}  // namespace tova

/*
 * Runs the map screen over two shared fields, the hovered destination and the fade counter. Open
 * builds one base picture from the three boxes and blends every earned progress mark into it once,
 * then loads the hover and mark pictures. Hover and Press pick a destination and start the fade.
 * Draw then advances the fade each frame, blinks the mark the visit will add, and calls End at the
 * fade's end. End releases every picture, counts the visit and hands control back to the story.
 * While the fade counter is nonzero, hover, press and keyboard focus are all frozen.
 */
#include "title/map_screen.h"

#include <algorithm>
#include <string>

#include "app/engine.h"
#include "app/focus.h"
#include "scene/blend_onto.h"
#include "scene/rebuild_graphics.h"
#include "script/script_error.h"
#include "title/map_layout.h"
#include "title/title_vars.h"
#include "text/window_pictures.h"

namespace tova {

namespace {

using namespace map_layout;

// Destinations 1..3 map to V201..V203 through a writable reference, so callers must pass 1..3.
// Passing 0 would reach the variable before V201.
int16_t& Visits(Engine& engine, int destination) { return engine.vars.v[title_var::kMapVisitsA + destination - 1]; }

bool ThirdOpen(const Engine& engine) { return engine.vars.v[title_var::kMapThirdOpen] != 0; }

// Loads a picture, blends it into the base at (x, y) and lets it go.
void BlendPictureInto(Engine& engine, const WindowPicture& base, const char* name, Point at) {
  WindowPicture picture = LoadWindowPicture(engine, name);
  // If either picture failed to load, the blend is skipped, but the loaded one is still released.
  if (base.image >= 0 && picture.image >= 0) BlendOnto(engine, base.image, at.x, at.y, picture.image);
  ReleaseWindowPicture(engine, picture);
}

}  // namespace

void MapScreen::Open(Engine& engine, int) {
  tova::RebuildGraphics(engine, false);
  engine.scene.calls.startTransition(engine, 2);
  // The background counts as black from now on, so the next BG after the map is shown anew.
  engine.scene.background.name = "S000";
  engine.scene.background.shownPicture = "S000";
  SVar(engine, svar::kWindowShown) = 0;
  // Set before BuildBase so that box c is drawn in its open form on the same opening that unlocks
  // it. Nothing here ever clears it.
  if (Visits(engine, 1) >= 5 && Visits(engine, 2) >= 5) engine.vars.v[title_var::kMapThirdOpen] = 1;
  // Releases pictures kept from an earlier opening before new ones are loaded over the same
  // fields.
  ReleaseAll(engine);
  BuildBase(engine);
  const char* names[kPictureCount] = {"sys_cs_a2", "sys_cs_b2", "sys_cs_c2", "sys_cs_d1",
                                      "sys_cs_d2", "sys_cs_e1", "sys_cs_e2"};
  // The names are in the order of the Picture enum: three hovers, milestone, new milestone, mark,
  // new mark.
  for (int i = 0; i < kPictureCount; ++i) pictures_[i] = LoadWindowPicture(engine, names[i]);
  // Mark k is drawn when the visit count exceeds k, so 6 visits of a draw marks 0..5, with mark 4
  // as a milestone. The rows stop at ten marks whatever the count.
  for (int k = 0; k < kMaxMarks; ++k) {
    for (int d = 1; d <= kDestinations; ++d) {
      if (Visits(engine, d) <= k) continue;
      const WindowPicture& mark = pictures_[IsMilestone(d, k) ? kMilestone : kMark];
      const Point at = MarkPosition(d, k);
      if (base_.image >= 0 && mark.image >= 0) tova::BlendOnto(engine, base_.image, at.x, at.y, mark.image);
    }
  }
  // The graphic is made only after all marks are blended, so it shows them.
  RemakeGraphic(engine, base_);
  hovered_ = 0;
  fadeCounter_ = 0;
  engine.state.gameMode = kModeMap;
}

void MapScreen::BuildBase(Engine& engine) {
  base_ = LoadWindowPicture(engine, "sys_cs_base");
  BlendPictureInto(engine, base_, "sys_cs_a1", kBoxes[0]);
  BlendPictureInto(engine, base_, "sys_cs_b1", kBoxes[1]);
  BlendPictureInto(engine, base_, ThirdOpen(engine) ? "sys_cs_c1" : "sys_cs_c3", kBoxes[2]);
}

bool MapScreen::Hover(Engine& engine) {
  // During the fade the hover is frozen, because End counts the visit for whatever is hovered
  // then.
  if (fadeCounter_ != 0) return true;
  hovered_ = DestinationAt(engine.state.mouseX, engine.state.mouseY, ThirdOpen(engine));
  return true;
}

// The open destinations in their order; none while the choice fades out.
void MapScreen::FocusItems(Engine& engine, FocusList& list) {
  if (fadeCounter_ != 0) return;
  for (int d = 1; d <= kDestinations; ++d) {
    if (d == kDestinations && !ThirdOpen(engine)) continue;
    const Point at = kBoxes[d - 1];
    list.Add(at.x, at.y, at.x + kBoxWidth, at.y + kBoxHeight, "destination " + std::to_string(d));
  }
}

bool MapScreen::Press(Engine& engine, int) {
  // A click off every box, or any click during the fade, is taken but does nothing. The first
  // counted click stores the choice and starts the counter at 1.
  if (hovered_ == 0 || fadeCounter_ != 0) return true;
  engine.vars.v[title_var::kMapChoice] = static_cast<int16_t>(hovered_);
  fadeCounter_ = 1;
  return true;
}

void MapScreen::Draw(Engine& engine) {
  platform::Renderer& renderer = engine.platform->renderer();
  // From 1 the counter runs 9, 17, … and reaches 385 on the 48th frame. It stays fully opaque
  // until it passes 129.
  if (fadeCounter_ != 0) fadeCounter_ += kFadeStep;
  renderer.SetBlendMode(platform::BlendMode::Alpha, FadeAlpha(fadeCounter_));
  const int ox = engine.state.letterboxX;
  const int oy = engine.state.letterboxY;
  if (base_.graphic >= 0) renderer.DrawGraphic(base_.graphic, ox, oy, false);
  if (hovered_ != 0) {
    const Point box = kBoxes[hovered_ - 1];
    const WindowPicture& hover = pictures_[kHoverA + hovered_ - 1];
    if (hover.graphic >= 0) renderer.DrawGraphic(hover.graphic, ox + box.x, oy + box.y, true);
    // The mark this visit adds blinks in its place; once the row's ten places are full it blinks
    // on the last one, so that every visit is seen to count.
    const int count = Visits(engine, hovered_);
    // Bit 32 of 1+8n flips every four frames (1..25 off, 33..57 on), so the blink waits four
    // frames before its first showing.
    if ((fadeCounter_ & kBlinkBit) != 0 && count >= 0) {
      const WindowPicture& mark = pictures_[IsMilestone(hovered_, count) ? kNewMilestone : kNewMark];
      // The milestone test uses the uncapped count, so a count of 10 or more blinks a plain new
      // mark in the last place.
      const Point at = MarkPosition(hovered_, std::min(count, kMaxMarks - 1));
      if (mark.graphic >= 0) renderer.DrawGraphic(mark.graphic, ox + at.x, oy + at.y, true);
    }
  }
  // Restores full alpha so the fade does not carry over to later drawing.
  renderer.SetBlendMode(platform::BlendMode::Alpha, 255);
  // The fade's last frame is drawn before the screen ends.
  if (fadeCounter_ >= kFadeEnd) End(engine);
}

void MapScreen::End(Engine& engine) {
  // A nonzero counter means a choice was made. Closing while waiting counts no visit.
  const int chosen = fadeCounter_ != 0 ? hovered_ : 0;
  ReleaseAll(engine);
  // The added visit shows as a fixed mark on the next Open.
  if (chosen != 0) Visits(engine, chosen) += 1;
  hovered_ = 0;
  fadeCounter_ = 0;
  engine.state.gameMode = kModeStory;
}

void MapScreen::BlendOnto(Engine& engine, int image) {
  // Uses only the base, at 0,0 with no letterbox offset, so hover and blink never reach a save's
  // thumbnail.
  if (base_.image >= 0) tova::BlendOnto(engine, image, 0, 0, base_.image);
}

void MapScreen::RebuildGraphics(Engine& engine) {
  // Every graphic is gone already; the old handles may belong to new graphics now.
  base_.graphic = -1;
  RemakeGraphic(engine, base_);
  for (WindowPicture& picture : pictures_) {
    picture.graphic = -1;
    RemakeGraphic(engine, picture);
  }
}

void MapScreen::ReleaseAll(Engine& engine) {
  ReleaseWindowPicture(engine, base_);
  for (WindowPicture& picture : pictures_) ReleaseWindowPicture(engine, picture);
}

StepEnd HandleMap(Engine& engine, Record& rec) {
  rec.Word();  // the name: one map screen serves every MAP
  Screen* map = ModeScreenOf(engine, kModeMap);
  // A missing map screen is reported and the step stops without opening anything.
  if (map == nullptr) {
    ReportScreenMissing(engine, "map screen");
    return StepEnd::kStop;
  }
  // The step stops in both cases; the open screen then runs until its fade calls End.
  map->Open(engine, 0);
  return StepEnd::kStop;
}

}  // namespace tova

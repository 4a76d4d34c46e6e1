#include "text/click_map.h"

#include <algorithm>

#include "app/engine.h"
#include "archive/archive_name.h"
#include "scene/blend_onto.h"
#include "scene/compose.h"
#include "script/script_error.h"
#include "script/script_slots.h"
#include "text/choice.h"
#include "text/click_map_file.h"
#include "script/system_vars.h"
#include "text/window_pictures.h"

namespace tova {

namespace {

void ReleasePictures(Engine& engine) {
  ChoiceState& choices = engine.choices;
  ReleaseWindowPicture(engine, choices.mapBase);
  ReleaseWindowPicture(engine, choices.mapHover);
  ReleaseWindowPicture(engine, choices.mapThird);
}

// A click map that cannot be shown: reported, and the story goes on after the block (the cases
// never run into each other, so "after the CLICKMAP record" ends at the block's "}").
void ReportMissing(Engine& engine, const std::string& name) {
  ReportScriptError(engine, kScriptErrorRun, "CMAP ", name, "がない");
  engine.choices.hovered = 0;
  MoveStory(engine, static_cast<uint32_t>(engine.script.blockExit[engine.script.blockDepth]));
}

// One region's look: its rectangle cut from the hover picture, at the region's place.
void DrawRegion(Engine& engine, const ClickRegion& region, int lbx, int lby) {
  engine.platform->renderer().DrawGraphicRect(engine.choices.mapHover.graphic, region.sx, region.sy,
                                              region.x2 - region.x1, region.y2 - region.y1, lbx + region.x1,
                                              lby + region.y1, true);
}

}  // namespace

void OpenClickMap(Engine& engine, const std::string& name) {
  ChoiceState& choices = engine.choices;
  engine.script.cancelTarget = 0;
  if (SVar(engine, svar::kPlayContext) == 1) AutoSaveBeforeChoice(engine);
  if (!LoadScript(engine, "_MAP", kDataSlot)) {
    ReportMissing(engine, name);
    return;
  }
  const ClickMapSection section =
      ReadClickMapSection(engine.script.slots[kDataSlot].script.strings, UpperName(name), engine.script.caseVisible);
  if (!section.found) {
    ReportMissing(engine, name);
    return;
  }
  ReleasePictures(engine);
  if (!section.basePicture.empty()) choices.mapBase = LoadWindowPicture(engine, section.basePicture);
  if (!section.hoverPicture.empty()) choices.mapHover = LoadWindowPicture(engine, section.hoverPicture);
  if (section.loadThird) choices.mapThird = LoadWindowPicture(engine, section.thirdPicture);
  for (int k = 0; k < section.regionCount; ++k) {
    const RegionLine& line = section.regions[k];
    ClickRegion& region = choices.regions[k];
    if (line.fade == RegionFade::kSlow) region.slowFade = true;
    if (line.fade == RegionFade::kInstant) region.slowFade = false;
    region.x1 = line.x1;
    region.y1 = line.y1;
    region.x2 = line.x2;
    region.y2 = line.y2;
    region.sx = line.sx;
    region.sy = line.sy;
    region.fadeCounter = 0;
  }
  choices.regionCount = section.regionCount;
  choices.hovered = 0;
  choices.open = true;
  engine.state.gameMode = kModeClickMap;
}

void EndClickMap(Engine& engine) {
  ChoiceState& choices = engine.choices;
  engine.script.cancelTarget = 0;
  choices.hovered = 0;
  choices.open = false;
  for (ClickRegion& region : choices.regions) region.fadeCounter = 0;
  // The base picture stays on screen until the script sets the next background: the background
  // graphic shows it, and the background forgets its picture so that any next one is made anew.
  if (choices.mapBase.image >= 0) {
    platform::Renderer& renderer = engine.platform->renderer();
    BackgroundState& bg = engine.scene.background;
    if (bg.graphic >= 0) renderer.DeleteGraphic(bg.graphic);
    bg.graphic = renderer.MakeGraphic(choices.mapBase.image);
    bg.shownPicture.clear();
  }
  ReleasePictures(engine);
  choices.regionCount = 0;
}

void DrawClickMap(Engine& engine) {
  HoverChoice(engine);
  ChoiceState& choices = engine.choices;
  platform::Renderer& renderer = engine.platform->renderer();
  const int lbx = engine.state.letterboxX, lby = engine.state.letterboxY;
  renderer.SetBlendMode(platform::BlendMode::Alpha, 255);
  renderer.DrawGraphic(choices.mapBase.graphic, lbx, lby, false);
  DrawObjectLayer(engine, 1);
  for (int i = 0; i < choices.regionCount; ++i) {
    ClickRegion& region = choices.regions[i];
    if (choices.hovered == i + 1) {
      region.fadeCounter = kRegionFadeFull;
      renderer.SetBlendMode(platform::BlendMode::Alpha, 255);
      DrawRegion(engine, region, lbx, lby);
    } else if (region.fadeCounter > 0) {
      renderer.SetBlendMode(platform::BlendMode::Alpha, std::min(region.fadeCounter * 16, 255));
      DrawRegion(engine, region, lbx, lby);
      region.fadeCounter = std::max(region.fadeCounter - (region.slowFade ? 1 : kRegionFadeFull), 0);
    }
  }
  renderer.SetBlendMode(platform::BlendMode::Alpha, 255);
  DrawObjectLayer(engine, 2);
}

void BlendClickMapBase(Engine& engine, int image) {
  if (engine.choices.mapBase.image >= 0) BlendOnto(engine, image, 0, 0, engine.choices.mapBase.image);
}

void RebuildClickMapGraphics(Engine& engine) {
  // Every graphic is gone already; the old handles may belong to new graphics now.
  ChoiceState& choices = engine.choices;
  for (WindowPicture* picture : {&choices.mapBase, &choices.mapHover, &choices.mapThird}) {
    picture->graphic = -1;
    RemakeGraphic(engine, *picture);
  }
}

}  // namespace tova

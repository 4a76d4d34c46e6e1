/*
 * Connects script records and engine hooks to the viewer screen that ViewerOf finds. The VIEWER
 * command and the end of a recollection report a missing viewer, while seen marks and the
 * catalogue load quietly do nothing without one.
 */
#include "screens/viewer_calls.h"

#include "app/engine.h"
#include "screens/viewer_screen.h"
#include "script/script_slots.h"

namespace tova {

StepEnd HandleViewer(Engine& engine, Record& rec) {
  // The view byte is read before the viewer check, so the record is consumed either way, and the
  // step stops whether or not a view opened.
  const int view = rec.Byte();
  ViewerScreen* viewer = ViewerOf(engine);
  if (viewer == nullptr) {
    ReportScreenMissing(engine, "viewer");
    return StepEnd::kStop;
  }
  viewer->OpenView(engine, view);
  return StepEnd::kStop;
}

StepEnd HandleGraEntry(Engine& engine, Record& rec) {
  const std::string& name = ScriptText(engine.script.slots[kStorySlot], rec.Word());
  if (ViewerScreen* viewer = ViewerOf(engine)) viewer->MarkSeen(engine, name);
  return StepEnd::kContinue;
}

void LoadViewCatalogue(Engine& engine) {
  if (ViewerScreen* viewer = ViewerOf(engine)) viewer->LoadCatalogue(engine);
}

void EndViewerRecollection(Engine& engine) {
  ViewerScreen* viewer = ViewerOf(engine);
  if (viewer == nullptr) {
    ReportScreenMissing(engine, "viewer (end of a recollection)");
    return;
  }
  viewer->EndRecollection(engine);
}

void InstallViewerCalls(Engine& engine) {
  engine.scene.calls.registerSeen = [](Engine& e, const std::string& name) {
    if (ViewerScreen* viewer = ViewerOf(e)) viewer->MarkSeen(e, name);
  };
}

}  // namespace tova

/*
 * Shows, reruns and hides the face picture beside the message window. SetFace converts the name,
 * drops the old graphics and stores the name. It then reads either a "#" character definition
 * (base picture with offset, optional part) or a plain picture. Both ways place the face by the
 * configured anchors and may narrow the text. Soft images belong to the picture cache, and only
 * the graphics are made and deleted here.
 */
#include "text/face.h"

#include "app/definitions.h"
#include "app/engine.h"
#include "scene/picture_name.h"
#include "scene/picture_cache.h"
#include "script/script_error.h"
#include "script/system_vars.h"

namespace tova {

namespace {

// A picture line of a definition: "name", "name,x,y".
struct PictureLine {
  std::string name;
  int x = 0;
  int y = 0;
};

// Skips spaces and tabs, takes an optional sign and then leading digits. Digits stop being taken
// once the value reaches 100000000, which keeps the result inside int. Empty or non-numeric text
// gives 0.
int ParseInt(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t value = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 100000000) value = value * 10 + (text[i++] - '0');
  return static_cast<int>(negative ? -value : value);
}

// "face,10,-4" gives name "face", x 10 and y -4. With no comma, x and y stay 0, and with one
// comma, y stays 0.
PictureLine ParsePictureLine(const std::string& line) {
  PictureLine out;
  size_t first = line.find(',');
  out.name = line.substr(0, first);
  if (first == std::string::npos) return out;
  size_t second = line.find(',', first + 1);
  out.x = ParseInt(line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
  if (second != std::string::npos) out.y = ParseInt(line.substr(second + 1));
  return out;
}

// Loads a face picture through the picture cache and makes its graphic.
bool LoadFacePicture(Engine& engine, const std::string& name, WindowPicture& picture) {
  PictureRef ref = GetPicture(engine, name);
  if (!ref.ok()) return false;
  // On failure the picture is left untouched; on success image, size and graphic are set together.
  picture.image = ref.image;
  picture.width = ref.width;
  picture.height = ref.height;
  picture.graphic = engine.platform->renderer().MakeGraphic(ref.image);
  return true;
}

void DropFaceGraphics(Engine& engine) {
  WindowState& window = engine.window;
  platform::Renderer& renderer = engine.platform->renderer();
  for (WindowPicture* picture : {&window.faceBase, &window.facePart}) {
    if (picture->graphic >= 0) renderer.DeleteGraphic(picture->graphic);
    *picture = WindowPicture{};  // the soft images belong to the picture cache
  }
}

// Characters per line with the whole text width.
void WidenText(Engine& engine) {
  engine.window.faceWidth = 0;
  int pitch = SVar(engine, svar::kPitchX);
  // With pitch 0 the characters per line stay as they were. For example, text width 600 and pitch
  // 24 give 600 / 24 - 1 = 24.
  if (pitch != 0) SVar(engine, svar::kCharsPerLine) = SVar(engine, svar::kTextWidth) / pitch - 1;
}

// The narrow-text option: the text moves right by the face's width and loses its columns.
void NarrowText(Engine& engine, int faceWidth) {
  // With the option off, faceWidth is left unchanged and the columns keep their count.
  if (engine.config.faceNarrowText == 0) return;
  engine.window.faceWidth = faceWidth;
  int pitch = SVar(engine, svar::kPitchX);
  // For example, width 600, face 120 and pitch 24 give 480 / 24 - 1 = 19 characters.
  if (pitch != 0) SVar(engine, svar::kCharsPerLine) = (SVar(engine, svar::kTextWidth) - faceWidth) / pitch - 1;
}

void ForgetFace(Engine& engine) {
  engine.window.faceShown = 0;
  engine.window.faceName.clear();
  if (engine.config.faceNarrowText != 0) WidenText(engine);
}

// A "#" definition: base picture at its anchor plus the definition's offset, optional part.
int SetDefinedFace(Engine& engine, const std::string& name) {
  WindowState& window = engine.window;
  const GameConfig& config = engine.config;
  DefinitionLines definition = FindDefinition(engine.definitions.characters, name, 2);
  // A missing or empty definition is reported, the face is forgotten and the result is 1.
  if (!definition.found || definition.lines.empty()) {
    ReportScriptError(engine, kScriptErrorRun, "GRA:", name, " がない");
    ForgetFace(engine);
    return 1;
  }
  std::vector<std::string> lines(definition.lines.begin(), definition.lines.end());
  PictureLine base = ParsePictureLine(lines[0]);
  window.faceBasePicture = base.name;
  // A base picture that fails to load clears the face without a report. Unlike ForgetFace, this
  // path widens the text whatever the narrow-text option says.
  if (!LoadFacePicture(engine, base.name, window.faceBase)) {
    window.faceShown = 0;
    window.faceName.clear();
    WidenText(engine);
    return 1;
  }
  int w = window.faceBase.width, h = window.faceBase.height;
  int x0 = config.faceBase.x, y0 = config.faceBase.y, top = SVar(engine, svar::kWindowY);
  // Anchor 1 centres the face and 2 right-aligns it on the configured x plus the line's x. For
  // example, x0 200, offset 10 and width 120 with anchor 1 give 150.
  switch (config.faceAnchorX) {
    case 1: window.faceX = x0 + base.x - w / 2; break;
    case 2: window.faceX = x0 + base.x - w; break;
    default: window.faceX = x0 + base.x; break;
  }
  // Anchor 1 centres the face y0 below the window top. Anchor 2 puts its top y0 above the window
  // bottom. Any other value puts its bottom y0 below the window bottom. Each is shifted by the
  // line's y.
  switch (config.faceAnchorY) {
    case 1: window.faceY = top + y0 + base.y - h / 2; break;
    case 2: window.faceY = top + window.height - y0 + base.y; break;
    default: window.faceY = top + window.height + y0 + base.y - h; break;
  }
  NarrowText(engine, w);
  window.faceShown = 1;
  // A part line is optional. A part that fails to load is dropped silently, and faceShown stays 1
  // with the base alone.
  if (lines.size() >= 2) {
    PictureLine part = ParsePictureLine(lines[1]);
    if (LoadFacePicture(engine, part.name, window.facePart)) {
      window.facePartPicture = part.name;
      window.faceShown = 2;
      window.partDx = part.x;
      window.partDy = part.y;
    }
  }
  return 0;
}

// A plain picture name at the configured anchor.
int SetPlainFace(Engine& engine, const std::string& name) {
  WindowState& window = engine.window;
  const GameConfig& config = engine.config;
  if (!LoadFacePicture(engine, name, window.faceBase)) {
    ForgetFace(engine);
    return 1;
  }
  window.faceBasePicture = name;
  int w = window.faceBase.width, h = window.faceBase.height;
  int x0 = config.faceBase.x, y0 = config.faceBase.y, top = SVar(engine, svar::kWindowY);
  // Same horizontal anchors as a definition, but with no per-line offset.
  switch (config.faceAnchorX) {
    case 1: window.faceX = x0 - w / 2; break;
    case 2: window.faceX = x0 - w; break;
    default: window.faceX = x0; break;
  }
  // Vertical anchor 2 keeps the previous face's y.
  if (config.faceAnchorY == 0) window.faceY = top + window.height + y0 - h;
  // Here anchor 1 sets the face's top edge y0 below the window bottom, rather than centring it.
  if (config.faceAnchorY == 1) window.faceY = top + window.height + y0;
  NarrowText(engine, w);
  window.faceShown = 1;
  return 0;
}

}  // namespace

int SetFace(Engine& engine, const std::string& name, int transition) {
  WindowState& window = engine.window;
  std::string upper = PictureName(engine, kPictureKindFace, name);
  // The old graphics go first, so every path, failing ones included, starts with no face graphics.
  DropFaceGraphics(engine);
  window.faceName = upper;
  if (upper.empty()) {
    ForgetFace(engine);
    return 0;
  }
  // A leading "#" selects a character definition. Both setters return 0 on success and 1 on
  // failure.
  int result = upper[0] == '#' ? SetDefinedFace(engine, upper) : SetPlainFace(engine, upper);
  // The transition starts only after a successful setting. A negative value, as RerunFace and
  // HideFace pass, skips it.
  if (result == 0 && transition >= 0) engine.inputCalls.startTransition(engine, transition);
  return result;
}

void RerunFace(Engine& engine) {
  // The stored name was already converted once and passes through PictureName again. It is
  // reapplied with no transition.
  std::string name = engine.window.faceName;
  SetFace(engine, name, -1);
}

void HideFace(Engine& engine) { SetFace(engine, "", -1); }

}  // namespace tova

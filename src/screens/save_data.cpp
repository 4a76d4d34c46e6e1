#include "screens/save_data.h"

#include <algorithm>
#include <map>
#include <memory>

#include "app/engine.h"
#include "app/load_settings.h"
#include "app/menu_items.h"
#include "app/run_frame.h"
#include "archive/load_picture.h"
#include "audio/sound.h"
#include "audio/sound_state.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "scene/compose.h"
#include "scene/rebuild_graphics.h"
#include "screens/save_files.h"
#include "screens/saved_frame.h"
#include "screens/save_state.h"
#include "script/system_vars.h"
#include "script/interpreter_save.h"
#include "script/script_slots.h"
#include "text/message_text.h"
#include "text/name_plate.h"

namespace tova {

namespace {

// The loaded game fades in over what the screen showed: the cross-fade of 16 steps, which shows
// the old picture for 15 frames.
constexpr int kLoadFadeIn = 2;

const std::string& Folder(const Engine& engine) { return engine.startup.saveFolder; }

int ThumbWidth(const Engine& engine) { return std::max(0, engine.config.saveScreen.thumbnailSize.width); }
int ThumbHeight(const Engine& engine) { return std::max(0, engine.config.saveScreen.thumbnailSize.height); }
size_t ExpectedSlotSize(const Engine& engine) { return SlotFileSize(ThumbWidth(engine), ThumbHeight(engine)); }

// First slot of a 1-based page, 0 when the page is not configured.
int PageFirstSlot(const Engine& engine, int page) {
  return page >= 1 ? (page - 1) * SlotsPerPage(engine.config) + 1 : 0;
}
bool OnRollingPage(const Engine& engine, int slot) {
  const int page = (slot - 1) / SlotsPerPage(engine.config) + 1;
  const SaveScreenLayout& layout = engine.config.saveScreen;
  return page == layout.autoSavePage || page == layout.quickSavePage;
}

// --- The thumbnail -------------------------------------------------------------------------

// A picture scaled by nearest neighbour with 8-bit fixed point.
void ScalePicture(const PictureBuffer& picture, int w, int h, uint8_t* out) {
  if (picture.width <= 0 || picture.height <= 0) return;
  const int64_t sx = int64_t{picture.width} * 256 / w;
  const int64_t sy = int64_t{picture.height} * 256 / h;
  for (int y = 0; y < h; ++y) {
    const int64_t row = std::min<int64_t>(y * sy / 256, picture.height - 1);
    for (int x = 0; x < w; ++x) {
      const int64_t column = std::min<int64_t>(x * sx / 256, picture.width - 1);
      std::copy_n(&picture.bgra[static_cast<size_t>((row * picture.width + column) * 4)], 4,
                  out + (static_cast<size_t>(y) * w + x) * 4);
    }
  }
}

bool ThumbnailFromPicture(Engine& engine, const std::string& name, int w, int h, uint8_t* out) {
  if (name.empty() || !PictureExists(engine.archives, name)) return false;
  std::optional<PictureBuffer> picture = LoadPicture(engine.archives, name);
  if (!picture || picture->width <= 0 || picture->height <= 0) return false;
  ScalePicture(*picture, w, h, out);
  return true;
}

// The scene as the screen shows it, composed on the CPU, scaled with 4-bit fixed point.
void ThumbnailFromScene(Engine& engine, int w, int h, uint8_t* out) {
  const int image = ComposeSceneImage(engine);
  platform::Renderer& renderer = engine.platform->renderer();
  int sw = 0;
  int sh = 0;
  const uint8_t* pixels = renderer.SoftImagePixels(image);
  if (pixels == nullptr || !renderer.SoftImageSize(image, sw, sh) || sw <= 0 || sh <= 0) return;
  const int pitch = renderer.SoftImagePitch(image);
  const int64_t sx = int64_t{sw} * 16 / w;
  const int64_t sy = int64_t{sh} * 16 / h;
  for (int y = 0; y < h; ++y) {
    const int64_t row = std::min<int64_t>(y * sy / 16, sh - 1);
    for (int x = 0; x < w; ++x) {
      const int64_t column = std::min<int64_t>(x * sx / 16, sw - 1);
      std::copy_n(pixels + row * pitch + column * 4, 4, out + (static_cast<size_t>(y) * w + x) * 4);
    }
  }
}

// The part of the zoomed background the wide view shows: zoom E = S151 / 256 (per mille), the
// wide picture F x G (S155, S156), centred on (S153 / 256, S154 / 256). Rows and columns past
// the picture's edge repeat its edge. False when the view is off or has no picture.
bool ThumbnailFromWideView(Engine& engine, int w, int h, uint8_t* out) {
  const int image = engine.scene.background.wideImage;
  if (SVar(engine, svar::kWideMode) == 0 || image < 0) return false;
  const int64_t zoom = SVar(engine, svar::kWideZoom) / 256;
  const int64_t f = SVar(engine, svar::kWideWidth), g = SVar(engine, svar::kWideHeight);
  platform::Renderer& renderer = engine.platform->renderer();
  int iw = 0, ih = 0;
  const uint8_t* pixels = renderer.SoftImagePixels(image);
  if (zoom <= 0 || pixels == nullptr || !renderer.SoftImageSize(image, iw, ih) || iw <= 0 || ih <= 0) return false;
  const int pitch = renderer.SoftImagePitch(image);
  const int64_t centreX = SVar(engine, svar::kWideCentreX) / 256, centreY = SVar(engine, svar::kWideCentreY) / 256;
  const int64_t rowStep = g * 8000 / h / zoom, columnStep = f * 8000 / w / zoom;
  for (int y = 0; y < h; ++y) {
    const int64_t row = std::clamp<int64_t>(centreY + rowStep * y / 16 - g * 250 / zoom, 0, ih - 1);
    for (int x = 0; x < w; ++x) {
      const int64_t column = std::clamp<int64_t>(centreX + columnStep * x / 16 - f * 250 / zoom, 0, iw - 1);
      std::copy_n(pixels + row * pitch + column * 4, 4, out + (static_cast<size_t>(y) * w + x) * 4);
    }
  }
  return true;
}

void MakeThumbnail(Engine& engine, uint8_t* out) {
  const int w = ThumbWidth(engine);
  const int h = ThumbHeight(engine);
  if (w == 0 || h == 0) return;
  // A mode shown in place of the scene (the map screen, a click map) is what the player sees:
  // the background's own thumbnail pictures stand for a scene that is not on the screen.
  const Screen* mode = ModeScreenOf(engine, engine.state.gameMode);
  if (mode == nullptr || mode->Layer() != ScreenLayer::kInsteadOfScene) {
    if (ThumbnailFromPicture(engine, "thm1_" + engine.scene.background.name, w, h, out)) return;
    if (ThumbnailFromPicture(engine, engine.script.thumbnailName, w, h, out)) return;
    if (ThumbnailFromWideView(engine, w, h, out)) return;
  }
  ThumbnailFromScene(engine, w, h, out);
}

// --- Slot files -----------------------------------------------------------------------------

SlotHeader HeaderOf(Engine& engine, const SavedScriptNames& names) {
  const platform::LocalTime now = engine.platform->Now();
  SlotHeader h;
  h.label = SlotLabel(now.year, now.month, now.day, now.hour, now.minute, now.second, engine.vars.strings[9]);
  h.script = names.current;
  std::copy(std::begin(names.callers), std::end(names.callers), std::begin(h.callers));
  WriteFrame(CaptureFrame(engine), h);
  h.thumbnailName = engine.script.thumbnailName;
  for (int i = 0; i < kSavedStringCount; ++i) h.strings[i] = engine.vars.strings[kSavedStringFirst + i];
  const BacklogLists& backlog = engine.text.backlog;
  h.pendingSpeaker = backlog.speaker;
  h.pendingVoices = backlog.voiceList;
  for (size_t i = backlog.text.size(); i-- > 0;) {
    h.backlog.push_back({backlog.sprites[i], backlog.scene[i], backlog.voices[i], backlog.text[i]});
  }
  return h;
}

// --- The global file ------------------------------------------------------------------------

std::optional<SaveBytes> ReadValidGlobal(const std::string& path) {
  std::optional<SaveBytes> bytes = platform::ReadWholeFile(path);
  if (!bytes || !GlobalFileValid(*bytes)) return std::nullopt;
  return bytes;
}

// A damaged global file is put aside under a free name, never overwritten.
void PutAsideDamaged(const std::string& folder) {
  const std::string path = SlotPath(folder, 0);
  std::string aside = GlobalDamagedPath(folder);
  for (int n = 2; n < 100 && !platform::RenameNoReplace(path, aside); ++n) {
    aside = GlobalDamagedPath(folder) + std::to_string(n);
  }
}

// The base a new global file is merged into: the file, its second copy, or zeros.
SaveBytes GlobalBase(const std::string& folder) {
  const std::string path = SlotPath(folder, 0);
  if (std::optional<SaveBytes> file = ReadValidGlobal(path)) return *file;
  if (platform::FileExists(path)) PutAsideDamaged(folder);
  if (std::optional<SaveBytes> backup = ReadValidGlobal(GlobalBackupPath(folder))) return *backup;
  return SaveBytes(kGlobalFileSize, 0);
}

bool WriteGlobalFile(Engine& engine) {
  const std::string& folder = Folder(engine);
  SaveBytes file = GlobalBase(folder);
  const GlobalFlags flags{engine.script.readMarks.get(), SaveStateOf(engine).viewerFlags.data(), SaveStateOf(engine).extraFlags.data()};
  MergeGlobalFile(file, flags, engine.vars);
  SaveState& save = SaveStateOf(engine);
  if (!WriteSlotFile(folder, 0, file)) {
    // A full disk or a folder gone read-only: the player hears of it once, not at every save.
    if (!save.globalFailureTold) ShowSaveNotice(engine, kGlobalFailedNotice);
    save.globalFailureTold = true;
    return false;
  }
  save.globalFailureTold = false;
  // The second copy, read when the file itself is found damaged.
  platform::WritePrivateFileAtomic(GlobalBackupPath(folder), file);
  return true;
}

// --- Loading --------------------------------------------------------------------------------

void RestoreBacklog(Engine& engine, const SlotHeader& h) {
  BacklogLists& backlog = engine.text.backlog;
  ClearBacklog(backlog);
  for (auto it = h.backlog.rbegin(); it != h.backlog.rend(); ++it) {
    backlog.sprites.push_back(it->sprites);
    backlog.scene.push_back(it->scene);
    backlog.voices.push_back(it->voices);
    backlog.text.push_back(it->text);
  }
  backlog.speaker = h.pendingSpeaker;
  backlog.voiceList = h.pendingVoices;
}

// What start-up could not put back in its slot is told once, each file on a line of its own.
void TellRecovery(Engine& engine) {
  const std::vector<std::string>& report = SaveStateOf(engine).recoveryReport;
  if (report.empty()) return;
  std::string text = kRecoveredNotice;
  text.append("\n").append(Folder(engine));
  for (const std::string& line : report) text.append("\n").append(line);
  ShowSaveNotice(engine, text.c_str());
}

bool Refuse(Engine& engine) {
  ShowSaveNotice(engine, kLoadRefusedNotice);
  return false;
}

}  // namespace

SaveState& SaveStateOf(Engine& engine) { return engine.save; }

int SlotsPerPage(const GameConfig& config) {
  const int columns = config.saveScreen.columns > 0 ? config.saveScreen.columns : 2;
  const int rows = config.saveScreen.rows > 0 ? config.saveScreen.rows : 5;
  return columns * rows;
}

void ShowSaveNotice(Engine& engine, const char* utf8) {
  SaveStateOf(engine).lastNotice = utf8;
  engine.platform->ShowMessageBox(engine.config.windowTitle, platform::Utf8ToSjis(utf8).value_or(utf8));
}

std::optional<SaveBytes> BuildSlotFile(Engine& engine) {
    const SavedScriptNames names = SaveInterpreterState(engine);
  SVar(engine, svar::kSavedGameMode) = engine.state.gameMode;
  SVar(engine, svar::kSavedWaitState) = engine.state.waitState;
  SVar(engine, svar::kSpriteCount) = engine.scene.lineupCount;
  std::optional<SaveBytes> header = BuildSlotHeader(HeaderOf(engine, names));
  if (!header) return std::nullopt;
  SaveBytes& file = *header;
  file.resize(ExpectedSlotSize(engine), 0);
  MakeThumbnail(engine, file.data() + kSlotHeaderSize);
  WriteVariableBlocks(engine.vars, file.data() + (file.size() - kSlotBlocksSize));
  return header;
}

bool SaveGame(Engine& engine, int slot) {
  if (slot < 0 || slot > kMaxSlot) return false;
  if (slot >= 1) {
    if (PlayContext(engine) != 1) return false;
    std::optional<SaveBytes> file = BuildSlotFile(engine);
    if (!file || !WriteSlotFile(Folder(engine), slot, *file)) {
      ShowSaveNotice(engine, kSaveFailedNotice);
      return false;
    }
    if (!OnRollingPage(engine, slot)) {
      SaveStateOf(engine).latestSlot = slot;
      WriteRegistryInt(engine, "LATEST_SAVE", slot);
      WriteRegistryInt(engine, "LATEST_SAVE_PAGE", SaveStateOf(engine).shownPage);
    }
  }
  // A global file that cannot be written is told as such; the slot itself was written.
  return WriteGlobalFile(engine) || slot >= 1;
}

bool LoadGame(Engine& engine, int slot) {
  if (slot == 0) {
    LoadGlobalData(engine);
    return true;
  }
  if (slot < 0 || slot > kMaxSlot) return false;
  std::optional<SaveBytes> file = ReadSlotFile(Folder(engine), slot);
  if (!file) return false;
  if (file->size() != ExpectedSlotSize(engine)) return Refuse(engine);
  std::optional<SlotHeader> header = ParseSlotHeader(file->data(), kSlotHeaderSize);
  if (!header) return Refuse(engine);
  // The saved script must still be in the archives before anything of the game is replaced
  // (slot 1 is the slot data scripts borrow).
  if (!LoadScript(engine, header->script, kDataSlot)) return Refuse(engine);
  const SavedScriptNames names{header->script, {}};
  SavedScriptNames callers = names;
  std::copy(std::begin(header->callers), std::end(header->callers), std::begin(callers.callers));

  ResetPresentation(engine);
  Variables& vars = engine.vars;
  const int32_t keptNames = SVar(engine, svar::kNamesChanged);
  uint8_t global[kGlobalBytesSize];
  std::copy_n(vars.b + kGlobalBytesFirst, kGlobalBytesSize, global);
  ReadVariableBlocks(file->data() + (file->size() - kSlotBlocksSize), vars);
  SVar(engine, svar::kNamesChanged) = keptNames;
  std::copy_n(global, kGlobalBytesSize, vars.b + kGlobalBytesFirst);
  for (int i = 0; i < kSavedStringCount; ++i) vars.strings[kSavedStringFirst + i] = header->strings[i];
  RestoreBacklog(engine, *header);
  engine.script.thumbnailName = header->thumbnailName;

  engine.state.waitState = kWaitNone;
  engine.state.gameMode = kModeStory;
  engine.state.autoMode = 0;
  if (!RestoreInterpreterState(engine, callers)) {
    // The script went away after the check above: the game cannot go on from this file.
    engine.state.quitRequested = 1;
    return Refuse(engine);
  }
  ShowFrame(engine, ReadFrame(*header));
  // The plate's name is the page's speaker for the backlog only when the save said so.
  engine.text.backlog.speaker = header->pendingSpeaker;
  UpdateMenuItems(engine, 0);
  engine.scene.calls.startTransition(engine, kLoadFadeIn);
  return true;
}

bool QuickSave(Engine& engine) {
  const int first = PageFirstSlot(engine, engine.config.saveScreen.quickSavePage);
  if (first == 0 || PlayContext(engine) != 1) return false;
  std::optional<SaveBytes> file = BuildSlotFile(engine);
  if (!file || !RollAndWrite(Folder(engine), first, RollingSlots(SlotsPerPage(engine.config)), *file)) {
    ShowSaveNotice(engine, kSaveFailedNotice);
    return false;
  }
  WriteGlobalFile(engine);
  return true;
}

bool QuickLoad(Engine& engine) {
  const int first = PageFirstSlot(engine, engine.config.saveScreen.quickSavePage);
  return first != 0 && LoadGame(engine, first);
}

namespace {

// When a slot was written: its file's time, which a rolling save's renames keep (a saved label
// has only whole seconds, and the same clock reading in a headless run).
std::optional<int64_t> SavedTime(Engine& engine, int slot) { return platform::FileModifiedTime(SlotPath(Folder(engine), slot)); }

}  // namespace

int NewestSaveSlot(Engine& engine) {
  const SaveScreenLayout& layout = engine.config.saveScreen;
  const int candidates[] = {ReadRegistryInt(engine, "LATEST_SAVE", 0), PageFirstSlot(engine, layout.quickSavePage),
                            PageFirstSlot(engine, layout.autoSavePage)};
  int newest = 0;
  int64_t newestTime = -1;
  for (int slot : candidates) {
    if (slot <= 0 || slot > kMaxSlot) continue;
    std::optional<int64_t> written = SavedTime(engine, slot);
    if (written && *written > newestTime) {
      newest = slot;
      newestTime = *written;
    }
  }
  return newest;
}

bool AutoSave(Engine& engine) {
  const int first = PageFirstSlot(engine, engine.config.saveScreen.autoSavePage);
  if (first == 0 || PlayContext(engine) != 1 || SVar(engine, svar::kSaveControl) > 0) return false;
  // The choice or click map is opening: its block is entered already, so the game is saved as
  // during the choice (a load runs the block command again and shows the choice anew).
  const int mode = engine.state.gameMode;
  if (mode == kModeStory) engine.state.gameMode = kModeChoice;
  std::optional<SaveBytes> file = BuildSlotFile(engine);
  engine.state.gameMode = mode;
  if (!file || !RollAndWrite(Folder(engine), first, RollingSlots(SlotsPerPage(engine.config)), *file)) {
    ShowSaveNotice(engine, kSaveFailedNotice);
    return false;
  }
  WriteGlobalFile(engine);
  return true;
}

int ThumbnailOf(Engine& engine, int slot) {
  const int w = ThumbWidth(engine);
  const int h = ThumbHeight(engine);
  platform::Renderer& renderer = engine.platform->renderer();
  const int image = renderer.CreateSoftImage(std::max(w, 1), std::max(h, 1));
  uint8_t* pixels = renderer.SoftImagePixels(image);
  if (pixels == nullptr) return image;
  std::unique_ptr<platform::FileReader> reader = platform::FileReader::Open(SlotPath(Folder(engine), slot));
  const size_t bytes = static_cast<size_t>(w) * h * 4;
  if (!reader || reader->Size() != ExpectedSlotSize(engine) || !reader->ReadAt(kSlotHeaderSize, pixels, bytes)) {
    std::fill_n(pixels, static_cast<size_t>(std::max(w, 1)) * std::max(h, 1) * 4, 0);
    return image;
  }
  for (size_t i = 3; i < bytes; i += 4) pixels[i] = 255;
  return image;
}

void LoadGlobalData(Engine& engine) {
  const std::string& folder = Folder(engine);
  SaveStateOf(engine).recoveryReport = RecoverSaveFolder(folder, SlotsPerPage(engine.config));
  TellRecovery(engine);
  const std::string path = SlotPath(folder, 0);
  std::optional<SaveBytes> file = ReadValidGlobal(path);
  if (!file && platform::FileExists(path)) {
    PutAsideDamaged(folder);
    file = ReadValidGlobal(GlobalBackupPath(folder));
  } else if (!file) {
    file = ReadValidGlobal(GlobalBackupPath(folder));
  }
  // Without a good file the flags start empty and the settings keep the configuration's defaults.
  if (!file) return;
  const GlobalFlagsOut flags{engine.script.readMarks.get(), SaveStateOf(engine).viewerFlags.data(), SaveStateOf(engine).extraFlags.data()};
  ReadGlobalFile(*file, flags, engine.vars);
}

}  // namespace tova

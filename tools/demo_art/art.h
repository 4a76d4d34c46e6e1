// The demo game's pictures, by group. Each function returns finished canvases with their names.
#pragma once
#include <string>
#include <vector>

#include "canvas.h"

namespace demo_art {

struct Picture {
  std::string name;  // file name without extension, lower case
  Canvas canvas;
  bool withAlpha;
};

// Screen-size backgrounds, the parts of the composite park, and the wide panorama.
void AddBackgrounds(std::vector<Picture>& out, int width, int height);
// Character bodies, faces, blush parts and accessories.
void AddCharacters(std::vector<Picture>& out);
// Objects and overlays.
void AddProps(std::vector<Picture>& out, int width, int height);
// The message window's pictures and the window's face portraits (after AddCharacters).
void AddWindowParts(std::vector<Picture>& out);
// The log window's background, scroll bar, thumb, arrows and voice-replay icons ("sys_bl_*").
void AddBacklogParts(std::vector<Picture>& out, int width, int height);
// The choice demo's town map (plain and lit) and the choice buttons "sys_sel", "sys_sel2".
void AddClickMapPictures(std::vector<Picture>& out, int width, int height);
// The confirmation panel "sys_panel" and its buttons "sys_panel_y1/y2", "_n1/n2", "_o1/o2".
void AddPanelPictures(std::vector<Picture>& out);
// The configuration screen "sys_cfg1".."sys_cfg4", laid out as demo/config.txt places its items.
void AddConfigPictures(std::vector<Picture>& out, int width, int height);
// The save and load screen: backgrounds "sys_sv1"/"sys_ld1", lit sheets "sys_sv2"/"sys_ld2",
// hover sheets "sys_sv_on"/"sys_ld_on", slot frames "sys_sv3"/"sys_sv4"/"sys_ld3"/"sys_ld4" and
// the newest save's marker "sys_sv_latest", laid out as demo/config.txt places the screen.
void AddSaveScreenPictures(std::vector<Picture>& out, int width, int height);
// The viewer's page backgrounds, lit sheets, plates, counter digits and the gallery's thumbnails
// of the backgrounds (after AddBackgrounds).
void AddViewerPictures(std::vector<Picture>& out, int width, int height);
// The map screen "sys_cs_*" (base, destination cards, hover frames, marks) and the dictionary
// "sys_mp_*" (book, buttons, bar, cursor) with the entry pictures "dic_001".."dic_004".
void AddMapDictionaryPictures(std::vector<Picture>& out, int width, int height);
// The title screen "title_bg" and its lit words "title_hi" (after AddBackgrounds).
void AddTitlePictures(std::vector<Picture>& out);
// Grey rule pictures of the screen size and the tall scroll picture of the transition scene.
void AddRulePictures(std::vector<Picture>& out, int width, int height);
// Writes the panic picture "PANIC.BMP" (a 24-bit bitmap, as the engine reads it from the game
// folder) of the screen size.
bool WritePanicBitmap(const std::string& path, int width, int height);
// Writes the demo's sounds as WAV files into dir (made when missing): music "BGM01", "BGM02",
// voices "V_*", effects "SE_*", loop effects "LP_*" and the interface sounds "SSE01".."SSE06".
bool WriteSounds(const std::string& dir);
// Writes the demo's movie "OP_MOVIE.mpg" (MPEG-1 pictures with MPEG audio) into dir.
bool WriteMovie(const std::string& dir);

}  // namespace demo_art

// The scene operations the script commands call: background, overlay, line-up and free
// characters, slides, objects and the wide-background view. They change the scene state and
// the pictures it draws from; ComposeFrame draws the result. A transition argument of -1 starts
// no transition.
#pragma once
#include <string>

namespace tova {

struct Engine;

// Background: a picture, "S" + three hex digits (a colour), "#" + name (a composite from the
// background definitions), or, while the wide view is on, the wide picture.
void SetBackground(Engine& engine, const std::string& name, int transition);

// Overlay: a picture, "S" + four hex digits (a colour with alpha), or "" / "OFF" for none.
void SetOverlay(Engine& engine, const std::string& name, int transition);

// Line-up: count names (at most five) fill slots 0..count-1; "-" keeps a slot's character and
// an empty name leaves the slot empty. Ends free placement first.
void ShowLineup(Engine& engine, int count, const std::string* names, int transition);
// Lays out slots 0..count-1 again from their names (also used after a rebuild).
void SetLineup(Engine& engine, int transition);
void ClearCharacters(Engine& engine, int transition);

// Free placement (CHAR and kin). Slot 255 or -1 removes every character.
void PlaceCharacter(Engine& engine, int slot, const std::string& name, int x, int y);
void RemoveCharacter(Engine& engine, int slot);
void MoveCharacter(Engine& engine, int slot, int x, int y);
void ReplaceFreeCharacters(Engine& engine);

// Values only: the script continues at once.
void SetSlotAlpha(Engine& engine, int slot, int alpha);  // TRANS_SPR
void SetSlotZoom(Engine& engine, int slot, int zoom);    // ZOOM_SPR
void BringSlots(Engine& engine, int mode, int count, const int* values);  // BRING

// Blocking slides: kind 0 in, 1 out, 2 move. They run their own frames through RunFrameLite.
void AnimateLineupSlot(Engine& engine, int kind, int slot, int durationMs, int x, int y);
void AnimateObject(Engine& engine, int kind, int index, int durationMs, int x, int y);

// Objects. Index 255 or -1 deletes every object.
void SetObject(Engine& engine, int index, const std::string& name, int x, int y);
void DeleteObject(Engine& engine, int index);
void SetObjectFields(Engine& engine, int index, const int* values, int count);

// The wide-background view (BGZOOM): zoom in per mille, a pan to centre (x, y) over durationMs.
void SetWideBgView(Engine& engine, int zoom, int durationMs, int x, int y);
// Releases the wide background: images deleted, cache emptied, S150..S154 = 0.
void ReleaseWideBackground(Engine& engine);

// The scene's part of returning to plain story play: wide background released, characters and
// objects removed, face hidden, colour filter off. Background and overlay stay.
void ClearSceneTransients(Engine& engine);

// The x-position table for line-ups (S70..S84 when no positions are configured).
void DefaultLineupPositions(int screenWidth, int out[15]);
// Index of the first position for a line-up of count characters.
int LineupStart(int count);

}  // namespace tova

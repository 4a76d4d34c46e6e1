// The sound channels' state: one record of fixed tables, part of the Engine. Handles are the
// platform mixer's sound handles, -1 = none.
#pragma once
#include "hook.h"
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "archive/file_table.h"

namespace tova {

struct Engine;

constexpr int kLoopSlots = 8;
constexpr int kOneShotSlots = 8;
constexpr int kFullLoopLevel = 65536;   // loop levels are 16.16 fixed point
constexpr int kBgmFadeTotal = 3000; // a music fade counts down from this

// The engine-format music stream lives in its own module; it installs these calls when it is
// part of the engine. While a call is null, that mode plays nothing.
struct MusicStreamCalls {
  Hook<bool(Engine&)> openDevice;            // at start-up; false: the stream cannot play
  Hook<void(Engine&, int number)> start;     // music "M%02d" of "tv_bgm.tva"
  Hook<void(Engine&)> stop;
  Hook<void(Engine&, int speed)> fadeOut;
  Hook<void(Engine&)> service;               // once per frame
  Hook<void(Engine&)> applyVolume;           // after the volumes changed
  Hook<void(Engine&)> pause;                 // holds the playing music where it is
  Hook<void(Engine&)> resume;                // goes on from there
};

struct SoundState {
  int bgmHandle = -1;
  int bgmFadeCounter = 0;  // 0 = no fade; else what remains of kBgmFadeTotal
  int bgmFadeStep = 0;
  bool bgmPaused = false;  // the music holds its place until resumed (either music mode)
  int voiceHandle = -1;
  int effectHandle = -1;
  int systemEffectHandle = -1;
  std::array<int, kLoopSlots> loopHandles{-1, -1, -1, -1, -1, -1, -1, -1};
  std::array<int, kLoopSlots> loopLevels{};  // 0..kFullLoopLevel
  std::array<int, kLoopSlots> loopSteps{};   // per frame; 0 = steady
  int crossFadeToggle = 0;                   // the loop slot the last cross-fade faded in
  std::array<int, kOneShotSlots> oneShotHandles{-1, -1, -1, -1, -1, -1, -1, -1};
  int movieHandle = -1;  // the sound of the playing movie
  int windowActive = 0;  // 1 while sound may be heard
  // After the window is regained the heard master volume rises from 0 by one step per
  // millisecond, frame by frame; -1 when no such rise is under way.
  int64_t masterRiseStartMs = -1;
  // The volume setting each play-once sound started with (before the master and the curve), so
  // that a rise of the master reaches sounds started during it.
  int voiceLevel = 0;
  int effectLevel = 0;
  int systemEffectLevel = 0;
  std::array<int, kOneShotSlots> oneShotLevels{};
  bool ready = false;    // the output device opened at start-up

  // Saved with the scene: the last voice started by CV (the replay button plays it) and the last
  // loop effect started by SELOOP, LPSEFI or LPSEXF ("" when none).
  std::string lastVoiceName;
  std::string lastLoopEffectName;

  // The voice and effect archives ("tv_cv.tva", "tv_se.tva", ...), read when first searched.
  // The prefix each was read for tells when the archive set has changed since.
  std::array<std::optional<FileTable>, 5> voiceTables;
  std::array<std::optional<FileTable>, 5> effectTables;
  std::array<std::string, 5> voiceTablePrefixes;
  std::array<std::string, 5> effectTablePrefixes;

  MusicStreamCalls stream;
};

}  // namespace tova

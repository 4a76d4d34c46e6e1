// The stored forms of the save files, as bytes: the global file "save00.sav" with its checksum,
// and the slot files (a 32 KB header of strings, the thumbnail, seven variable blocks). Pure
// conversions between those bytes and the engine's records; the files themselves are handled by
// save_files.h, the game state by save_data.h.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "script/variables.h"

namespace tova {

using SaveBytes = std::vector<uint8_t>;

// Global file.
constexpr size_t kGlobalFileSize = 78629;
constexpr size_t kReadFlagsOffset = 4;
constexpr size_t kReadFlagsSize = 65536;
constexpr size_t kViewerFlagsOffset = 65540;
constexpr size_t kViewerFlagsSize = 2048;
constexpr size_t kExtraFlagsOffset = 67588;
constexpr size_t kExtraFlagsSize = 512;
constexpr size_t kGlobalEOffset = 68100;     // flag variables E0..E999, 125 bytes
constexpr size_t kGlobalConfigOffset = 68225;  // G0..G99, 400 bytes
constexpr size_t kChecksumOffset = 68625;      // over bytes 0..68624
constexpr size_t kGlobalBytesOffset = 68629;   // B30000..B39999, outside the checksum
constexpr size_t kGlobalBytesSize = 10000;
constexpr size_t kGlobalBytesFirst = 20000;    // index of B30000 in Variables::b

// Slot files: header, thumbnail (W x H x 4), then the blocks.
constexpr size_t kSlotHeaderSize = 32768;
constexpr size_t kSlotBlocksSize = 67250;
constexpr size_t kSlotFixedSize = kSlotHeaderSize + kSlotBlocksSize;  // 100018
constexpr size_t kSlotLabelBytes = 256;        // what the save screen reads of a file
constexpr int kHeaderCharSlots = 40;
constexpr int kHeaderObjects = 32;
constexpr int kHeaderCallLevels = 10;
constexpr int kSavedStringFirst = 4;           // string variables 4..9 travel in a slot
constexpr int kSavedStringCount = 6;

inline size_t SlotFileSize(int thumbWidth, int thumbHeight) {
  return kSlotFixedSize + static_cast<size_t>(thumbWidth) * static_cast<size_t>(thumbHeight) * 4;
}

// The checksum of the global file: the reflected CRC-32 table walk (polynomial 0xEDB88320)
// started from 0 and without the final inversion.
uint32_t SaveChecksum(const uint8_t* data, size_t size);

// The global areas kept in memory besides the variables.
struct GlobalFlags {
  const uint8_t* readFlags = nullptr;  // kReadFlagsSize bytes
  const uint8_t* viewerFlags = nullptr;
  const uint8_t* extraFlags = nullptr;
};
struct GlobalFlagsOut {
  uint8_t* readFlags = nullptr;
  uint8_t* viewerFlags = nullptr;
  uint8_t* extraFlags = nullptr;
};

// Brings a global file (the existing one, or kGlobalFileSize zeros) up to date: the flag areas
// and E bits ORed in (never cleared), G overwritten, the checksum, then B30000..B39999.
void MergeGlobalFile(SaveBytes& file, const GlobalFlags& flags, const Variables& vars);
// True when the file has the right size and its checksum matches.
bool GlobalFileValid(const SaveBytes& file);
// Reads a valid global file into memory: flag areas and E bits ORed in, G and the global bytes
// copied.
void ReadGlobalFile(const SaveBytes& file, const GlobalFlagsOut& flags, Variables& vars);

// Slot header strings, in their stored order.
struct BacklogRecord {
  std::string sprites, scene, voices, text;
};
struct SlotHeader {
  std::string label;                  // "Y/MM/DD hh:mm:ss\n" + title
  std::string script;
  std::string callers[kHeaderCallLevels];
  std::string background;
  std::string secondLayer;
  std::string fullImage;
  std::string sprites[kHeaderCharSlots];
  std::string speaker;
  std::string lastVoice;
  std::string thumbnailName;
  std::string message;                // lines joined by "\n"
  std::string strings[kSavedStringCount];
  std::string loopEffect;
  std::string objects[kHeaderObjects];
  std::string scroll;
  std::string windowStyle;
  std::string pendingSpeaker;
  std::string pendingVoices;
  std::vector<BacklogRecord> backlog; // newest first
};

// The header block (kSlotHeaderSize bytes). Backlog entries go in while the running offset stays
// within the block; the entry that would cross it and all older ones are left out. A message too
// long for the block is cut; nullopt when the other strings alone do not fit.
std::optional<SaveBytes> BuildSlotHeader(const SlotHeader& header);
// Reads a header block; nullopt when a fixed string runs past the block's end.
std::optional<SlotHeader> ParseSlotHeader(const uint8_t* block, size_t size);

// The label "%d/%02d/%02d %02d:%02d:%02d\n%s"; a title of exactly "0" is written as empty.
std::string SlotLabel(int year, int month, int day, int hour, int minute, int second, const std::string& title);

// The seven variable blocks (kSlotBlocksSize bytes): V, B10000..B39999, F, D, R, L, S.
void WriteVariableBlocks(const Variables& vars, uint8_t* out);
void ReadVariableBlocks(const uint8_t* in, Variables& vars);

}  // namespace tova

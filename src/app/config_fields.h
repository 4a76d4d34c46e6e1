// The field table of "_CONFIG.TVA": every named field with its place in the file, its type and
// the member of GameConfig it fills. The loader and the author's text form both work from it,
// so the byte layout is written down once.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "app/game_config.h"

namespace tova {

enum class FieldType : uint8_t {
  kText,   // NUL-terminated Shift-JIS within a fixed width (a text filling the width has no NUL)
  kByte,   // unsigned 8-bit
  kSByte,  // signed 8-bit
  kI16,    // signed 16-bit, little-endian
  kU16,    // unsigned 16-bit, little-endian
  kU32,    // unsigned 32-bit, little-endian
};

// What the loader does to a field after reading it.
enum class FieldConversion : uint8_t {
  kNone,
  kUpperCase,     // texts: ASCII letters upper-cased (Shift-JIS trail bytes left alone)
  kOpaqueColour,  // 0xRRGGBB -> 0xFFRRGGBB
  kZeroDefault,   // 0 becomes `zeroDefault`
};

// A numeric member of GameConfig: int or uint32_t.
struct NumberRef {
  int* asInt = nullptr;
  uint32_t* asU32 = nullptr;
  int64_t Get() const { return asInt ? *asInt : static_cast<int64_t>(*asU32); }
  void Set(int64_t value) const {
    if (asInt) *asInt = static_cast<int>(value);
    else *asU32 = static_cast<uint32_t>(value);
  }
};

// A field is `count` elements of `components` values each. Element e starts at
// offset + e * stride; its values follow one another, each of the type's width. In the text
// form a numeric field of one value per element is one line holding every element; texts and
// points or rectangles that repeat (or carry a firstIndex) have one line per element, named
// "name.N" with N = firstIndex + e * indexStep. Several fields may share a name when their
// index ranges do not meet (the configuration screen's rectangles are numbered by control).
struct ConfigField {
  const char* name;
  FieldType type;
  uint16_t offset;
  uint8_t width = 0;       // texts: the fixed width; numbers: 0 (the type's width)
  uint8_t components = 1;
  uint8_t count = 1;
  uint8_t stride = 0;
  uint8_t firstIndex = 0;
  uint8_t indexStep = 1;
  FieldConversion conversion = FieldConversion::kNone;
  int zeroDefault = 0;
  NumberRef (*number)(GameConfig&, int element, int component) = nullptr;
  std::string& (*text)(GameConfig&, int element) = nullptr;
  const char* heading = nullptr;  // starts a group of lines in the text form
};

std::span<const ConfigField> ConfigFields();

// Bytes of one value of the field (the fixed width for texts).
int ValueWidth(const ConfigField& field);
// Bytes from the first to the last byte of the field, inclusive.
int FieldExtent(const ConfigField& field);
// True when the field has one text-form line per element ("name.N").
bool IsIndexedField(const ConfigField& field);
// Index N of element e of an indexed field.
int ElementIndex(const ConfigField& field, int element);
// Smallest and largest value of a numeric type.
int64_t TypeMin(FieldType type);
int64_t TypeMax(FieldType type);

// Every named field of the 4096-byte image into config, values as they stand in the file.
void ReadConfigFields(const uint8_t* image, GameConfig& config);
// Every named field of config into the image (values truncated to their type, texts cut to
// their width); bytes no field names are left as they are.
void WriteConfigFields(const GameConfig& config, uint8_t* image);
// The table's conversions: upper-cased labels, opaque colours, defaults for zero fields.
void ApplyFieldConversions(GameConfig& config);

}  // namespace tova

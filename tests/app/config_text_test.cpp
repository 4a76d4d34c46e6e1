// The field table of "_CONFIG.TVA" and its text form (tova-tool config encode / decode).
#include "app/config_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/config_fields.h"
#include "app/load_settings.h"
#include "platform/files.h"

namespace tova {
namespace {

// Reports each encoding error as a test failure. A refused text gives an empty vector, so a later
// byte comparison fails as well.
std::vector<uint8_t> Encode(const std::string& text) {
  std::vector<ConfigTextError> errors;
  std::optional<std::vector<uint8_t>> file = EncodeConfigText(text, errors);
  for (const ConfigTextError& error : errors) ADD_FAILURE() << "line " << error.line << ": " << error.message;
  return file.value_or(std::vector<uint8_t>{});
}

// Expects the text to be refused and returns the errors, which may be empty.
std::vector<ConfigTextError> EncodeErrors(const std::string& text) {
  std::vector<ConfigTextError> errors;
  EXPECT_FALSE(EncodeConfigText(text, errors).has_value()) << text;
  return errors;
}

// Resolves paths against the source tree given by the build, so the data files are found from any
// working directory.
std::string SourceFile(const std::string& relative) { return std::string(TOVA_SOURCE_DIR) + "/" + relative; }

// Claims every byte of every field element in an owner table, so two fields touching one byte fail
// with both names. It also checks that each text line name is unique.
TEST(ConfigFieldsTest, FieldsLieInsideTheFileAndNeverShareAByte) {
  std::vector<std::string> owner(kConfigFileSize);
  std::set<std::string> lineNames;
  for (const ConfigField& field : ConfigFields()) {
    ASSERT_GT(ValueWidth(field), 0) << field.name;
    ASSERT_LE(field.offset + FieldExtent(field), kConfigFileSize) << field.name;
    // A stride smaller than one element's width would let consecutive elements overlap, unless the
    // field has a single element.
    ASSERT_TRUE(field.count == 1 || field.stride >= field.components * ValueWidth(field)) << field.name;
    ASSERT_TRUE(field.type == FieldType::kText ? field.text != nullptr : field.number != nullptr) << field.name;
    for (int e = 0; e < field.count; ++e) {
      for (int b = 0; b < field.components * ValueWidth(field); ++b) {
        std::string& at = owner[field.offset + e * field.stride + b];
        EXPECT_TRUE(at.empty()) << field.name << " and " << at << " share byte " << field.offset + e * field.stride + b;
        at = field.name;
      }
      std::string lineName = IsIndexedField(field) ? std::string(field.name) + "." + std::to_string(ElementIndex(field, e))
                                                   : field.name;
      // A non-indexed field gets one line for all its elements, so only its first element's name
      // is checked for duplicates.
      if (IsIndexedField(field) || e == 0) {
        EXPECT_TRUE(lineNames.insert(lineName).second) << lineName;
      }
    }
  }
}

TEST(ConfigFieldsTest, EveryConfigScreenControlHasItsRectangle) {
  // Control numbers are written into the rectangle of that control; the table must reach all 89.
  std::vector<uint8_t> image(kConfigFileSize, 0);
  // Each block writes control numbers into consecutive rectangles, four values two bytes apart.
  // For example, the first block puts 72, 73, 74, 75 at bytes 736, 738, 740 and 742. The step-4
  // blocks interleave four control sequences.
  const struct {
    int offset, stride, count, first, step;
  } blocks[] = {{736, 8, 1, 72, 1},   {760, 8, 32, 0, 1},   {1016, 8, 1, 71, 1},  {1028, 12, 16, 32, 1},
                {1218, 34, 4, 48, 4}, {1226, 34, 4, 49, 4}, {1234, 34, 4, 50, 4}, {1242, 34, 4, 51, 4},
                {1352, 8, 7, 82, 1},  {1408, 8, 7, 64, 1},  {1600, 8, 9, 73, 1}};
  for (const auto& block : blocks) {
    for (int i = 0; i < block.count; ++i) {
      int control = block.first + i * block.step;
      for (int k = 0; k < 4; ++k) image[block.offset + i * block.stride + 2 * k] = static_cast<uint8_t>(control + k);
    }
  }
  GameConfig config;
  ReadConfigFields(image.data(), config);
  // Every control must come back with its number in x1 and that number plus 3 in y2. Any control
  // left unwritten stays 0 and fails unless it is control 0.
  for (int control = 0; control < ConfigScreenLayout::kControls; ++control) {
    const ConfigRect& r = config.configScreen.rects[control];
    EXPECT_EQ(r.x1, control) << control;
    EXPECT_EQ(r.y2, control + 3) << control;
  }
}

TEST(ConfigTextTest, DecodeThenEncodeGivesTheSameBytesForAnyFile) {
  std::mt19937 random(20240611);
  // The sizes cover the normal size, empty files, files one byte either side of it, and longer
  // ones.
  const size_t sizes[] = {4096, 0, 1, 100, 1500, 4095, 4097, 6000};
  for (size_t size : sizes) {
    for (int density : {1, 20, 100}) {  // percent of non-zero bytes
      std::vector<uint8_t> file(size);
      // Roughly density percent of the bytes get a random value; the rest stay zero, exercising
      // both sparse and dense decoding.
      for (uint8_t& byte : file) byte = static_cast<int>(random() % 100) < density ? static_cast<uint8_t>(random()) : 0;
      std::string text = DecodeConfigFile(file);
      EXPECT_EQ(Encode(text), file) << "size " << size << ", density " << density;
    }
  }
}

TEST(ConfigTextTest, TextsRoundTripOrFallBackToRawBytes) {
  const std::string texts[] = {
      "  blanks  ",
      "\"quoted\"",
      "\"",
      "#not a comment",
      "a, b = c",
      "\x95\xA8\x8C\xEA",  // 物語
      "\xB1\xB2",          // half-width katakana
      "\x87\x40",          // row 13 special character (circled 1)
      "\xED\x40",          // duplicate extension code: converts back to another code
      "\xFA\x40",          // extension code (small roman 1)
      "tab\there",
      "\x81",              // a lead byte alone
      std::string(64, 'x'),  // fills the field: no terminating NUL
  };
  // Each title is placed at byte 64 of an otherwise zero file. The round trip must give back every
  // byte, including any that decode only as raw bytes.
  for (const std::string& title : texts) {
    std::vector<uint8_t> file(kConfigFileSize, 0);
    std::copy(title.begin(), title.end(), file.begin() + 64);
    // A 64-byte title already wrote 'x' here. Any shorter title keeps the zero that ends it.
    file[64 + 63] = title.size() == 64 ? 'x' : 0;
    EXPECT_EQ(Encode(DecodeConfigFile(file)), file) << title;
  }
}

TEST(ConfigTextTest, DecodedTextNamesTheFields) {
  std::vector<uint8_t> file(kConfigFileSize, 0);
  const std::string title = "\x95\xA8\x8C\xEA";  // 物語
  std::copy(title.begin(), title.end(), file.begin() + 64);
  file[520] = 3;
  // Read little-endian, these two bytes are 0x044C, which is 1100.
  file[632] = 0x4C;  // quick button 3 x = 1100
  file[633] = 0x04;
  // Read as a signed byte, 0xF6 is -10.
  file[557] = 0xF6;  // face base x = -10
  // Read little-endian, these three bytes give 0x123456, the first text colour.
  file[1824] = 0x56, file[1825] = 0x34, file[1826] = 0x12;
  file[744] = 0x13;  // no field names bytes 744..759
  file[746] = 0xFF;
  std::string text = DecodeConfigFile(file);
  for (const char* line : {"window_title = 物語\n", "screen_size = 3\n", "quick_button.3 = 1100, 0\n",
                           "face.base = -10, 0\n", "text_colours = 0x123456, 0x000000,",
                           "raw 0x02E8 = 13 00 FF\n", "config_screen.rect.72 = 0, 0, 0, 0\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  }
  // The file length is written out only when it differs from the normal size, as the 100-byte file
  // shows.
  EXPECT_EQ(text.find("file_length"), std::string::npos);
  std::vector<uint8_t> shortFile(100, 0);
  EXPECT_NE(DecodeConfigFile(shortFile).find("\nfile_length = 100\n"), std::string::npos);
}

// The text exercises a leading byte-order mark, quoted blanks, a CRLF ending, trailing comments,
// hex numbers, a raw line and lower-case label input.
TEST(ConfigTextTest, EncodeFillsNamedFieldsAndLeavesTheRestZero) {
  std::vector<uint8_t> file = Encode(
      "\xEF\xBB\xBF# a byte-order mark at the start is skipped\n"
      "window_title = \"  物語 \"\r\n"
      "screen_size = 4   # custom\n"
      "custom_screen_size = 0x500, 720\n"
      "face.base = -10, 127\n"
      "quick_button.16 = 1, 2\n"
      "text_colours = 0xFFFFFF, 0, 0, 0, 0, 0, 0, 0xFF000001\n"
      "config_screen.label.47 = ab\n"
      "raw 0x02E8 = 13 00 FF\n");
  ASSERT_EQ(file.size(), size_t{kConfigFileSize});
  GameConfig config;
  ReadConfigImage(file.data(), file.size(), config);
  EXPECT_EQ(config.windowTitle, "  \x95\xA8\x8C\xEA ");
  EXPECT_EQ(config.screenWidth, 1280);
  EXPECT_EQ(config.screenHeight, 720);
  EXPECT_EQ(config.faceBase.x, -10);
  EXPECT_EQ(config.faceBase.y, 127);
  EXPECT_EQ(config.quickButtons[15].x, 1);
  EXPECT_EQ(config.quickButtons[15].y, 2);
  EXPECT_EQ(config.textColours[0], 0xFFFFFFFFu);
  EXPECT_EQ(config.textColours[7], 0xFF000001u);
  EXPECT_EQ(config.configScreen.labels[15], "AB");
  EXPECT_EQ(file[744], 0x13);
  EXPECT_EQ(file[746], 0xFF);
  EXPECT_EQ(config.gameName, "");
  // Only the named and raw bytes may be nonzero, so any stray byte written by the encoder changes
  // this count.
  EXPECT_EQ(std::count_if(file.begin(), file.end(), [](uint8_t b) { return b != 0; }), 24);

  // A longer file length allows raw bytes past the normal size, while named fields stay at their
  // offsets.
  file = Encode("file_length = 5000\nraw 4999 = 7F\nscreen_size = 2\n");
  ASSERT_EQ(file.size(), 5000u);
  EXPECT_EQ(file[4999], 0x7F);
  EXPECT_EQ(file[520], 2);
  // A shorter length cuts the file even when no field is given.
  EXPECT_EQ(Encode("file_length = 10\n").size(), 10u);
}

TEST(ConfigTextTest, EncodeReportsEveryErrorWithItsLine) {
  struct Case {
    const char* text;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"screen_size = 1\nno_such_field = 1\n", 2, "unknown field 'no_such_field'"},
      {"screen_size = 1\n\nscreen_size = 2\n", 3, "'screen_size' is given twice (first on line 1)"},
      {"screen_size = 256\n", 1, "256 is out of range for 'screen_size' (0 to 255)"},
      {"face.base = -129, 0\n", 1, "out of range"},
      {"music_loop_starts = 1, 2\n", 1, "'music_loop_starts' takes 32 numbers, found 2"},
      {"# a byte-order mark counts only at the start\n\xEF\xBB\xBFscreen_size = 1\n", 2, "unknown field"},
      {"normal_window.pitch = 1, 2, 3\n", 1, "'normal_window.pitch' takes 2 numbers, found 3"},
      {"screen_size = three\n", 1, "'three' is not a number"},
      {"# fine\nscreen_size 3\n", 2, "expected 'name = value'"},
      {"= 3\n", 1, "expected 'name = value'"},
      {"window_title = 😀\n", 1, "'😀' has no Shift-JIS form"},
      {"window_title = \xFF\xFE\n", 1, "not valid UTF-8"},
      {"default_name.1 = 0123456789abcdefg\n", 1, "takes 17 bytes in Shift-JIS; 16 fit"},
      {"quick_button.17 = 1, 2\n", 1, "unknown field 'quick_button.17'"},
      {"raw 0x10 = 01 02 03\nraw 0x12 = 04\n", 2, "raw bytes overlap those of line 1"},
      {"raw 4096 = 01\n", 1, "raw bytes beyond the file length 4096"},
      {"raw 0x10 = 1 2\n", 1, "'1' is not a byte in two hex digits"},
      {"raw 0x10 =\n", 1, "no bytes after 'raw'"},
      {"file_length = -1\n", 1, "file_length must be a number"},
      {"file_length = 10\nscreen_size = 1\n", 0, nullptr},  // fine: fields past the end are cut off
  };
  // A case with no message must encode; every other case must give exactly one error, on the
  // expected line.
  for (const Case& c : cases) {
    if (c.message == nullptr) {
      std::vector<ConfigTextError> errors;
      EXPECT_TRUE(EncodeConfigText(c.text, errors).has_value()) << c.text;
      continue;
    }
    std::vector<ConfigTextError> errors = EncodeErrors(c.text);
    ASSERT_EQ(errors.size(), 1u) << c.text;
    EXPECT_EQ(errors[0].line, c.line) << c.text;
    EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
  }

  std::vector<ConfigTextError> errors = EncodeErrors("bad\nscreen_size = 300\nok_not = 1\nscreen_size = 1\n");
  ASSERT_EQ(errors.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(errors[i].line, i + 1);
  EXPECT_NE(errors[3].message.find("given twice"), std::string::npos);
}

TEST(ConfigTextTest, MalformedTextFilesAreRefused) {
  std::string folder = SourceFile("tests/data/malformed/config_text");
  std::vector<std::string> names = platform::ListDirectory(folder);
  // An empty folder would let the loop pass with nothing checked, so the folder must have files.
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    std::optional<platform::Bytes> bytes = platform::ReadWholeFile(folder + "/" + name);
    ASSERT_TRUE(bytes) << name;
    std::vector<ConfigTextError> errors;
    EXPECT_FALSE(EncodeConfigText(std::string(bytes->begin(), bytes->end()), errors).has_value()) << name;
    EXPECT_FALSE(errors.empty()) << name;
  }
}

// The shipped demo text must encode to a full-size file with usable settings and survive a
// decode-encode round trip unchanged.
TEST(ConfigTextTest, DemoConfigurationEncodes) {
  std::optional<platform::Bytes> text = platform::ReadWholeFile(SourceFile("demo/config.txt"));
  ASSERT_TRUE(text);
  std::vector<uint8_t> file = Encode(std::string(text->begin(), text->end()));
  ASSERT_EQ(file.size(), size_t{kConfigFileSize});
  GameConfig config;
  ReadConfigImage(file.data(), file.size(), config);
  EXPECT_EQ(config.screenWidth, 1280);
  EXPECT_EQ(config.screenHeight, 720);
  EXPECT_FALSE(config.windowTitle.empty());
  EXPECT_GT(config.fontSize, 0);
  EXPECT_GT(config.normalText.charsPerLine, 0);
  EXPECT_EQ(Encode(DecodeConfigFile(file)), file);
}

}  // namespace
}  // namespace tova

/*
 * Compares two BGRA pictures pixel by pixel and, on a mismatch, writes the actual, expected and a
 * difference image as PNG files, then returns a gtest result naming the first wrong pixel.
 * LoadPicture reads the PNG files that such comparisons are given, TempFolder makes a private
 * folder that deletes itself, and WriteBytes and WriteText put test files on disk. OutputFolder
 * decides where FramesEqual writes its images.
 */
#include "support/frame_check.h"

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>

#include "platform/png.h"

namespace tova::test {

namespace {

// The environment variable TOVA_BINARY_DIR takes precedence over the compiled-in macro of the same
// name. The folder is created on every call, and nothing happens when it already exists.
std::string OutputFolder() {
  const char* binary = std::getenv("TOVA_BINARY_DIR");
  std::string folder = std::string(binary ? binary : TOVA_BINARY_DIR) + "/frame-check";
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace

::testing::AssertionResult FramesEqual(const std::string& name, const Picture& actual, const Picture& expected) {
  // Sizes are checked first because both loops below index the two buffers with one count, taken
  // from the actual picture's size.
  if (actual.width != expected.width || actual.height != expected.height) {
    return ::testing::AssertionFailure() << name << ": size " << actual.width << "x" << actual.height
                                         << " differs from expected " << expected.width << "x" << expected.height;
  }
  // first starts at count to mean "no difference". The first loop stops at the earliest mismatch,
  // so a match costs one pass and writes no files. For example, in a 2x2 picture where only the
  // last pixel differs, count is 4 and first becomes 3.
  size_t count = static_cast<size_t>(actual.width) * actual.height;
  size_t first = count;
  for (size_t i = 0; i < count; ++i) {
    if (std::memcmp(&actual.bgra[i * 4], &expected.bgra[i * 4], 4) != 0) {
      first = i;
      break;
    }
  }
  if (first == count) return ::testing::AssertionSuccess();

  // In the difference image, each wrong pixel is pure red and opaque. Each matching pixel keeps a
  // dim copy of the actual green channel divided by 4, so green 200 becomes 50 and the layout
  // stays visible behind the red marks.
  std::vector<uint8_t> diff(count * 4);
  size_t wrong = 0;
  for (size_t i = 0; i < count; ++i) {
    bool same = std::memcmp(&actual.bgra[i * 4], &expected.bgra[i * 4], 4) == 0;
    // This counts every differing pixel, not only the first, for the message.
    wrong += same ? 0 : 1;
    uint8_t level = same ? 0 : 255;
    diff[i * 4 + 0] = 0;
    diff[i * 4 + 1] = same ? actual.bgra[i * 4 + 1] / 4 : 0;
    diff[i * 4 + 2] = level;
    diff[i * 4 + 3] = 255;
  }
  std::string base = OutputFolder() + "/" + name;
  platform::WritePngFile(base + "-actual.png", actual.width, actual.height, actual.bgra.data(), true);
  platform::WritePngFile(base + "-expected.png", expected.width, expected.height, expected.bgra.data(), true);
  platform::WritePngFile(base + "-diff.png", actual.width, actual.height, diff.data(), true);
  // The row-major index is turned back into coordinates. With width 640, first = 1300 gives x = 20
  // and y = 2.
  int x = static_cast<int>(first % actual.width);
  int y = static_cast<int>(first / actual.width);
  const uint8_t* a = &actual.bgra[first * 4];
  const uint8_t* e = &expected.bgra[first * 4];
  char text[256];
  std::snprintf(text, sizeof text,
                "first wrong pixel at (%d, %d): actual BGRA %d,%d,%d,%d expected %d,%d,%d,%d; %zu pixels differ",
                x, y, a[0], a[1], a[2], a[3], e[0], e[1], e[2], e[3], wrong);
  return ::testing::AssertionFailure() << name << ": " << text << "; images at " << base << "-{actual,expected,diff}.png";
}

// A PNG that cannot be read gives width and height 0 and no bytes, which MatchesReference treats
// as a missing reference.
Picture LoadPicture(const std::string& path) {
  Picture picture;
  auto png = platform::ReadPngFile(path);
  if (!png) return picture;
  picture.width = png->width;
  picture.height = png->height;
  picture.bgra = std::move(png->bgra);
  return picture;
}

// mkdtemp rewrites the trailing XXXXXX in place, so it needs a writable NUL-terminated copy of the
// pattern. When it fails, path_ stays empty.
TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tova-test-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) != nullptr) path_ = name.data();
}

// The error_code overload keeps the destructor from throwing. An empty path means creation failed,
// so nothing is removed.
TempFolder::~TempFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  // An empty vector may have no storage at all, and fwrite must not be given a null buffer.
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // The result of fclose counts as well, because buffered bytes may only fail to reach the file
  // when they are flushed on close. The file is closed even after a short write.
  return std::fclose(file) == 0 && ok;
}

// The text's bytes are written unchanged, since the file is opened in binary mode.
bool WriteText(const std::string& path, const std::string& text) {
  return WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace tova::test

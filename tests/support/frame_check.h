// Frame checks for tests: compare two BGRA pictures; on a mismatch, report the first wrong
// pixel and write the actual, expected and difference images next to the test's output.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tova::test {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> bgra;  // pitch = width * 4
};

// Success, or a failure naming the first differing pixel (x, y, both values) and the three
// written image paths (under $TOVA_BINARY_DIR/frame-check/<name>-*.png).
::testing::AssertionResult FramesEqual(const std::string& name, const Picture& actual, const Picture& expected);

// Loads a PNG as a Picture (empty picture on failure).
Picture LoadPicture(const std::string& path);

// A fresh private folder, removed with its contents when the object is destroyed.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Writes bytes to a file (creating it); false on failure.
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
bool WriteText(const std::string& path, const std::string& text);

}  // namespace tova::test

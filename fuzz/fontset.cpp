// The "_FONTSET.TVA" reader (and the small font's cache file, which shares its header): any bytes must be refused or accepted without reading past their
// end or allocating for sizes the bytes do not have.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "text/font_set_choice.h"
#include "text/font_set_file.h"
#include "text/small_font.h"

namespace {

// Expected cells and face: fixed (as the seed files are made), and as the bytes' own header
// claims, so the length checks meet every cell size a header can name.
void Check(const uint8_t* data, size_t size, int cellWidth, int cellHeight, const std::string& face) {
  auto set = tova::ParseFontSet(data, size, cellWidth, cellHeight, face);
  if (set) {
    if (set->Size() != size) abort();
    if (set->Record(0xEFFC) + set->RecordSize() > set->Bytes() + set->Size()) abort();
  }
}

// One scratch file for the whole run, removed at exit.
struct ScratchFile {
  std::string path;
  ScratchFile() {
    char pattern[] = "/tmp/tova-fuzz-fontset-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd >= 0) close(fd);
    path = pattern;
  }
  ~ScratchFile() { unlink(path.c_str()); }
};

const std::string& FilePath() {
  static ScratchFile file;
  return file.path;
}

bool WriteScratch(const uint8_t* data, size_t size) {
  const int fd = open(FilePath().c_str(), O_WRONLY | O_TRUNC);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < size) {
    const ssize_t n = write(fd, data + done, size - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  close(fd);
  return done == size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Check(data, size, 1, 2, tova::kFaceMincho);
  if (size >= 2) {
    std::string face(reinterpret_cast<const char*>(data + 2), size >= 122 ? 120 : size - 2);
    face = face.substr(0, face.find('\0'));
    Check(data, size, data[0], data[1], face);
  }
  // The file reader, through a real file (written plainly: no need to flush it to disk).
  if (WriteScratch(data, size)) {
    auto set = tova::ReadFontSetFile(FilePath(), 1, 2, tova::kFaceMincho);
    if (set && set->Size() != size) abort();
  }
  if (tova::SmallFontFileValid(data, size) && size != tova::SmallFontFileSize()) abort();
  return 0;
}

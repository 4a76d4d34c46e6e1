// tova-tool pack: builds an archive of one kind from files.
//   pack KIND OUT.tva [--record-size E] [--jobs N] [--cache DIR] [options] FILE...
// Kinds: scripts, pictures, jpeg, patch, music, ogg-music, movies. Entry names are the file names
// without their extension, upper-cased, in Shift-JIS; a name too long for the record is an error.
//   scripts    compiled scripts; each gets as read-flag base the sum of the source line counts
//              of the scripts before it (from the compiled file, or from --lines NAME-COUNT file)
//   pictures   packed pictures, or PNG files (.png) packed on the way
//   jpeg       JPEG files
//   patch      by extension: .CMP compiled script, .png or packed picture, .ogg voice; or
//              --type script|picture|voice for the files after it. A patched script takes the
//              read-flag base of the same script in --bases-from ARCHIVE (else -1: no read marks)
//   music, ogg-music, movies   the files as they are (Ogg files are checked for "OggS")
// PNG files are packed on all cores (--jobs N to use fewer). With --cache DIR a PNG file packed
// before is taken from DIR instead of being packed again.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "archive/archive_name.h"
#include "archive/archive_writer.h"
#include "archive/file_table.h"
#include "archive/packed_picture.h"
#include "archive/packed_picture_encode.h"
#include "build_cache.h"
#include "parallel_for.h"
#include "platform/file_writer.h"
#include "platform/files.h"
#include "platform/jpeg.h"
#include "platform/png.h"
#include "platform/sjis.h"
#include "platform/temp_folder.h"
#include "tool.h"

namespace tova::tool {

namespace {

// Read marks live in a bitmap of 65536 bytes, one bit per source line.
constexpr int64_t kReadMarkCount = 65536 * 8;
constexpr size_t kCopyChunk = 16 * 1024 * 1024;

int Usage() {
  std::fprintf(stderr,
               "usage: tova-tool pack scripts|pictures|jpeg|patch|music|ogg-music|movies OUT.tva\n"
               "           [--record-size E] [--jobs N] [--cache DIR] [--lines LINES.TXT] [--bases-from ARCHIVE]...\n"
               "           [--type T] FILE...\n");
  return 2;
}

struct Item {
  std::string path;
  std::string name;            // Shift-JIS, upper-cased
  std::vector<uint8_t> bytes;  // when the stored bytes differ from the file or are already read
  bool fromFile = false;       // stored bytes are the file itself, copied when writing
  uint64_t length = 0;
  int32_t readFlagBase = 0;
  uint8_t entryType = 0;
  bool pngPending = false;     // a PNG file whose packed picture is made in the parallel pass
  std::string storedPath;      // when set, the stored bytes are this file's (a packed picture set aside)
  bool fromCache = false;      // its packed picture came from the build cache
};

std::string ParentFolder(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string Extension(const std::string& path) {
  size_t slash = path.rfind('/');
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1) return "";
  std::string ext = path.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return ext;
}

// The file name without folder and extension, in Shift-JIS, upper-cased.
std::optional<std::string> EntryName(const std::string& path, std::string& error) {
  size_t slash = path.rfind('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = base.rfind('.');
  if (dot != std::string::npos && dot > 0) base.resize(dot);
  auto sjis = platform::Utf8ToSjis(base);
  if (!sjis) {
    error = "the file name has a character that Shift-JIS cannot hold";
    return std::nullopt;
  }
  if (sjis->empty()) {
    error = "empty entry name";
    return std::nullopt;
  }
  return UpperName(*sjis);
}

bool IsCompiledScript(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 16) return false;
  uint32_t after = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
  return after == bytes.size() - 16;
}

int ScriptLines(const std::vector<uint8_t>& bytes) { return bytes[12] | bytes[13] << 8; }

// "NAME COUNT" lines, as the compiler writes them.
std::optional<std::map<std::string, int>> ReadLineCounts(const std::string& path) {
  auto text = platform::ReadWholeFile(path);
  if (!text) return std::nullopt;
  std::map<std::string, int> counts;
  std::string all(text->begin(), text->end());
  size_t start = 0;
  while (start < all.size()) {
    size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    std::string line = all.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t space = line.rfind(' ');
    if (line.empty() || space == std::string::npos) continue;
    std::string name = line.substr(0, space);
    if (platform::IsValidUtf8(name)) {
      auto sjis = platform::Utf8ToSjis(name);
      if (sjis) name = *sjis;
    }
    counts[UpperName(name)] = std::atoi(line.c_str() + space + 1);
  }
  return counts;
}

bool Fail(const std::string& path, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", path.c_str(), message.c_str());
  return false;
}

bool LoadWhole(Item& item) {
  auto bytes = platform::ReadWholeFile(item.path);
  if (!bytes) return Fail(item.path, "cannot read the file");
  item.bytes = std::move(*bytes);
  item.length = item.bytes.size();
  return true;
}

bool AsFile(Item& item) {
  auto reader = platform::FileReader::Open(item.path);
  if (!reader) return Fail(item.path, "cannot read the file");
  item.fromFile = true;
  item.length = reader->Size();
  return true;
}

// A packed picture, or a PNG file to be packed (by PackPngFiles).
bool AsPicture(Item& item) {
  if (Extension(item.path) == "PNG") {
    item.pngPending = true;
    return true;
  }
  if (!LoadWhole(item)) return false;
  if (!DecodePackedPicture(item.bytes.data(), item.bytes.size())) {
    return Fail(item.path, "not a packed picture (pack PNG files as .png, or encode them with 'picture encode')");
  }
  return true;
}

// Names the packer and its settings in cache keys; raise it whenever the packed bytes change.
constexpr const char* kPictureRecipe = "packed-picture 1 depth48 all-stages";

// Packs one PNG file: from the cache when the same file was packed before. An empty error on
// success.
std::string PackPng(Item& item, const BuildCache& cache) {
  std::optional<platform::Bytes> file = platform::ReadWholeFile(item.path);
  if (!file) return "cannot read the file";
  const std::string key = cache.enabled() ? BuildCache::Key(kPictureRecipe, *file) : "";
  if (cache.enabled()) {
    if (auto cached = cache.Find(key)) {
      item.bytes = std::move(*cached);
      item.length = item.bytes.size();
      item.fromCache = true;
      return "";
    }
  }
  auto png = platform::DecodePng(file->data(), file->size());
  if (!png) return "not a readable PNG file";
  auto packed = EncodePackedPicture(png->width, png->height, png->bgra.data());
  if (!packed) return "too large for a packed picture";
  item.bytes = std::move(*packed);
  item.length = item.bytes.size();
  cache.Store(key, item.bytes);
  return "";
}

// Packs the pending PNG files on `jobs` threads; errors are reported in file order. Each packed
// picture is set aside in a file of `aside` as soon as it is made, so the packer holds a picture
// per thread rather than the whole archive (a release's pictures pack to a gigabyte).
bool PackPngFiles(std::vector<Item>& items, int jobs, const BuildCache& cache, const platform::PrivateTempFolder* aside) {
  std::vector<size_t> pending;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].pngPending) pending.push_back(i);
  }
  if (pending.empty()) return true;
  std::vector<std::string> errors(pending.size());
  ParallelFor(pending.size(), jobs, [&](size_t k) {
    Item& item = items[pending[k]];
    errors[k] = PackPng(item, cache);
    if (!errors[k].empty()) return;
    const std::string path = aside->FilePath(std::to_string(k));
    auto writer = platform::FileWriter::Create(path);
    if (!writer || !writer->Write(item.bytes.data(), item.bytes.size()) || !writer->Close()) {
      errors[k] = "cannot set the packed picture aside in " + path;
      return;
    }
    std::vector<uint8_t>().swap(item.bytes);
    item.storedPath = path;
    item.fromFile = true;
  });
  bool ok = true;
  for (size_t k = 0; k < pending.size(); ++k) {
    if (!errors[k].empty()) ok = Fail(items[pending[k]].path, errors[k]);
  }
  return ok;
}

bool AsOgg(Item& item) {
  auto head = platform::ReadFileHead(item.path, 4);
  if (!head || head->size() < 4 || std::string(head->begin(), head->end()) != "OggS") {
    return Fail(item.path, "not an Ogg file");
  }
  return AsFile(item);
}

struct Options {
  uint16_t recordSize = 0;
  std::string linesFile;
  std::vector<std::string> basesFrom;
  int jobs = 0;  // all cores
  std::string cacheFolder;
};

bool WriteArchive(const std::string& out, const ArchiveLayout& layout, std::vector<Item>& items) {
  std::vector<ArchiveEntryInfo> infos;
  for (const Item& item : items) infos.push_back({item.name, item.length, item.readFlagBase, item.entryType});
  std::string error;
  auto head = BuildArchiveHead(layout, infos, &error);
  if (!head) return Fail(out, error);
  auto writer = platform::FileWriter::Create(out, platform::FileAccess::Shared);
  if (!writer || !writer->Write(head->data(), head->size())) return Fail(out, "cannot write the file");
  std::vector<uint8_t> chunk;
  for (const Item& item : items) {
    if (!item.fromFile) {
      if (!writer->Write(item.bytes.data(), item.bytes.size())) return Fail(out, "cannot write the file");
      continue;
    }
    auto reader = platform::FileReader::Open(item.storedPath.empty() ? item.path : item.storedPath);
    if (!reader || reader->Size() != item.length) return Fail(item.path, "the file changed while packing");
    for (uint64_t done = 0; done < item.length;) {
      size_t n = static_cast<size_t>(std::min<uint64_t>(kCopyChunk, item.length - done));
      chunk.resize(n);
      if (!reader->ReadAt(done, chunk.data(), n)) return Fail(item.path, "cannot read the file");
      if (!writer->Write(chunk.data(), n)) return Fail(out, "cannot write the file");
      done += n;
    }
  }
  if (!writer->Close()) return Fail(out, "cannot write the file");
  return true;
}

}  // namespace

int RunPack(const Args& args) {
  if (args.size() < 2) return Usage();
  const std::string& kind = args[0];
  const std::string& out = args[1];
  static const std::map<std::string, ArchiveLayout (*)()> kLayouts = {
      {"scripts", ScriptArchiveLayout}, {"pictures", PictureArchiveLayout},     {"jpeg", JpegArchiveLayout},
      {"patch", PatchArchiveLayout},    {"music", MusicArchiveLayout},          {"ogg-music", OggMusicArchiveLayout},
      {"movies", MovieArchiveLayout},
  };
  auto layoutOf = kLayouts.find(kind);
  if (layoutOf == kLayouts.end()) return Usage();
  ArchiveLayout layout = layoutOf->second();

  Options options;
  std::vector<std::pair<std::string, int>> files;  // path, forced patch type (-1 = by extension)
  int forcedType = -1;
  for (size_t i = 2; i < args.size(); ++i) {
    const std::string& arg = args[i];
    bool hasValue = i + 1 < args.size();
    if (arg == "--record-size" && hasValue) {
      int size = std::atoi(args[++i].c_str());
      if (size < 1 || size > 0xFFFF) return Usage();
      options.recordSize = static_cast<uint16_t>(size);
    } else if (arg == "--jobs" && hasValue) {
      options.jobs = std::atoi(args[++i].c_str());
      if (options.jobs < 1 || options.jobs > 256) return Usage();
    } else if (arg == "--cache" && hasValue) {
      options.cacheFolder = args[++i];
    } else if (arg == "--lines" && hasValue && kind == "scripts") {
      options.linesFile = args[++i];
    } else if (arg == "--bases-from" && hasValue && kind == "patch") {
      options.basesFrom.push_back(args[++i]);
    } else if (arg == "--type" && hasValue && kind == "patch") {
      const std::string& type = args[++i];
      forcedType = type == "script" ? kEntryScript : type == "picture" ? kEntryPicture : type == "voice" ? kEntryVoice : -2;
      if (forcedType == -2) return Usage();
    } else if (arg.rfind("--", 0) == 0) {
      return Usage();
    } else {
      files.push_back({arg, forcedType});
    }
  }
  layout.recordSize = options.recordSize;

  std::optional<std::map<std::string, int>> lineCounts;
  if (!options.linesFile.empty()) {
    lineCounts = ReadLineCounts(options.linesFile);
    if (!lineCounts) {
      Fail(options.linesFile, "cannot read the file");
      return 1;
    }
  }
  std::vector<FileTable> baseTables;
  for (const std::string& path : options.basesFrom) {
    auto table = ReadFileTable(path, ArchiveKind::Script);
    if (!table) {
      Fail(path, "not a script archive");
      return 1;
    }
    baseTables.push_back(std::move(*table));
  }

  std::vector<Item> items;
  std::set<std::string> seen;
  int64_t readMarks = 0;
  bool ok = true;
  for (const auto& [path, type] : files) {
    Item item;
    item.path = path;
    std::string error;
    auto name = EntryName(path, error);
    if (!name) {
      ok = Fail(path, error);
      continue;
    }
    item.name = *name;
    // In a patch archive a name need only be unique among entries of its type.
    std::string key = item.name;
    bool good = true;
    if (kind == "scripts") {
      good = LoadWhole(item) && (IsCompiledScript(item.bytes) || Fail(path, "not a compiled script"));
      if (good) {
        int lines = ScriptLines(item.bytes);
        if (lineCounts) {
          auto found = lineCounts->find(item.name);
          if (found == lineCounts->end()) good = Fail(path, "no line count in " + options.linesFile);
          else lines = found->second;
        }
        item.readFlagBase = static_cast<int32_t>(readMarks);
        readMarks += lines;
        if (good && readMarks > kReadMarkCount) {
          good = Fail(path, "the scripts have more lines than the " + std::to_string(kReadMarkCount) + " read marks");
        }
      }
    } else if (kind == "pictures") {
      good = AsPicture(item);
    } else if (kind == "jpeg") {
      good = LoadWhole(item) && (platform::DecodeJpeg(item.bytes.data(), item.bytes.size()) ||
                                 Fail(path, "not a JPEG file libjpeg can decode"));
    } else if (kind == "patch") {
      std::string ext = Extension(path);
      int entryType = type >= 0 ? type : ext == "CMP" ? kEntryScript : ext == "OGG" ? kEntryVoice : kEntryPicture;
      item.entryType = static_cast<uint8_t>(entryType);
      key = std::string(1, static_cast<char>('0' + entryType)) + item.name;
      if (entryType == kEntryScript) {
        good = LoadWhole(item) && (IsCompiledScript(item.bytes) || Fail(path, "not a compiled script"));
        item.readFlagBase = -1;
        for (const FileTable& table : baseTables) {
          int index = FindEntry(table, item.name);
          if (index >= 0) {
            item.readFlagBase = table.readFlagBases[index];
            break;
          }
        }
      } else if (entryType == kEntryVoice) {
        good = AsOgg(item);
      } else {
        good = AsPicture(item);
      }
    } else if (kind == "ogg-music") {
      good = AsOgg(item);
    } else {
      good = AsFile(item);
    }
    if (good && !seen.insert(key).second) good = Fail(path, "a second file named " + platform::SjisToUtf8(item.name));
    ok = good && ok;
    if (good) items.push_back(std::move(item));
  }
  if (!ok) return 1;
  // Packed pictures are set aside beside the archive (the same disk, often far larger than /tmp).
  const bool pngs = std::any_of(items.begin(), items.end(), [](const Item& i) { return i.pngPending; });
  std::unique_ptr<platform::PrivateTempFolder> aside = pngs ? platform::PrivateTempFolder::Create(ParentFolder(out)) : nullptr;
  if (pngs && !aside) {
    std::fprintf(stderr, "%s: cannot make a temporary folder beside it\n", out.c_str());
    return 1;
  }
  if (!PackPngFiles(items, options.jobs, BuildCache(options.cacheFolder), aside.get())) return 1;
  if (!WriteArchive(out, layout, items)) return 1;
  const size_t cached = static_cast<size_t>(std::count_if(items.begin(), items.end(), [](const Item& i) { return i.fromCache; }));
  if (cached > 0) std::printf("%s: %zu files (%zu pictures packed before, from the build cache)\n", out.c_str(), items.size(), cached);
  else std::printf("%s: %zu files\n", out.c_str(), items.size());
  return 0;
}

}  // namespace tova::tool

// tova-tool list / extract: the table of an archive, and one stored file out of it.
//   list ARCHIVE              name, length, offset (and entry type, read-flag base where kept)
//   extract ARCHIVE NAME OUT  the stored file NAME (any letter case) written to OUT
// The archive kind is told by its header: "TVN0" scripts, "TV?2" patch, "TV?1" pictures,
// "TV?8" JPEG pictures; anything else is read as a music, Ogg music or movie archive.
#include <cstdio>
#include <optional>
#include <string>

#include "archive/file_table.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "tool.h"

namespace tova::tool {

namespace {

ArchiveKind KindFromHeader(const std::vector<uint8_t>& header) {
  if (header.size() < 4 || header[0] != 'T' || header[1] != 'V') return ArchiveKind::Plain;
  if (header[2] == 'N' && header[3] == '0') return ArchiveKind::Script;
  if (header[3] == '2') return ArchiveKind::Patch;
  if (header[3] == '1') return ArchiveKind::Picture;
  if (header[3] == '8') return ArchiveKind::Jpeg;
  return ArchiveKind::Plain;
}

const char* KindName(ArchiveKind kind) {
  switch (kind) {
    case ArchiveKind::Patch: return "patch";
    case ArchiveKind::Script: return "scripts";
    case ArchiveKind::Picture: return "pictures";
    case ArchiveKind::Jpeg: return "jpeg";
    case ArchiveKind::Plain: break;
  }
  return "music, Ogg music or movies";
}

const char* TypeName(uint8_t type) {
  switch (type) {
    case kEntryScript: return "script";
    case kEntryPicture: return "picture";
    case kEntryVoice: return "voice";
    default: return "unknown";
  }
}

std::optional<FileTable> OpenTable(const std::string& path) {
  auto header = platform::ReadFileHead(path, kArchiveHeaderSize);
  if (!header) {
    std::fprintf(stderr, "%s: cannot read the file\n", path.c_str());
    return std::nullopt;
  }
  ArchiveKind kind = KindFromHeader(*header);
  auto table = ReadFileTable(path, kind);
  if (!table) std::fprintf(stderr, "%s: not an archive, or its table runs past the end of the file\n", path.c_str());
  return table;
}

}  // namespace

int RunList(const Args& args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: tova-tool list ARCHIVE\n");
    return 2;
  }
  auto table = OpenTable(args[0]);
  if (!table) return 1;
  std::printf("# %s: %s archive, %d files\n", args[0].c_str(), KindName(table->kind), table->Count());
  std::printf("# name\tlength\toffset%s%s\n", table->HasEntryTypes() ? "\ttype" : "",
              table->HasReadFlagBases() ? "\tread-flag-base" : "");
  for (int i = 0; i < table->Count(); ++i) {
    std::printf("%s\t%u\t%u", platform::SjisToUtf8(table->names[i]).c_str(), table->lengths[i], table->offsets[i]);
    if (table->HasEntryTypes()) std::printf("\t%s", TypeName(table->entryTypes[i]));
    if (table->HasReadFlagBases()) std::printf("\t%d", table->readFlagBases[i]);
    std::printf("\n");
  }
  return 0;
}

int RunExtract(const Args& args) {
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: tova-tool extract ARCHIVE NAME OUT\n");
    return 2;
  }
  auto table = OpenTable(args[0]);
  if (!table) return 1;
  auto name = platform::Utf8ToSjis(args[1]);
  int index = name ? FindEntry(*table, *name) : -1;
  if (index < 0) {
    std::fprintf(stderr, "%s: no file named %s\n", args[0].c_str(), args[1].c_str());
    return 1;
  }
  if (!CopyEntryToFile(*table, index, args[2], 16 * 1024 * 1024)) {
    std::fprintf(stderr, "%s: cannot copy %s to %s (is the entry inside the archive?)\n", args[0].c_str(),
                 args[1].c_str(), args[2].c_str());
    return 1;
  }
  return 0;
}

}  // namespace tova::tool

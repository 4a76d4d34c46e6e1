// Pictures by name: the JPEG archive first (JPEG pictures cannot be patched), then picture
// entries of the patch archives from 9 down to 1, then the picture archives from "tv_gra5.tva"
// down to "tv_gra.tva".
#pragma once
#include <optional>
#include <string>

#include "archive/picture_buffer.h"

namespace tova {

struct ArchiveSet;
struct FileTable;

// Decodes the named picture (Shift-JIS, any letter case). Empty when no archive holds it or
// its entry cannot be read or decoded.
std::optional<PictureBuffer> LoadPicture(const ArchiveSet& set, const std::string& name);

// True when LoadPicture would find the name in an archive. An empty name does not exist; a name
// beginning with "#" exists when it is a line of the character or background definition list.
bool PictureExists(const ArchiveSet& set, const std::string& name);

// Reads and decodes one entry of the JPEG archive (always opaque) or a packed picture entry.
std::optional<PictureBuffer> DecodeJpegEntry(const FileTable& table, int index);
std::optional<PictureBuffer> DecodePackedEntry(const FileTable& table, int index);

}  // namespace tova

// Movies and Ogg sounds are played from files, so they are copied out of their archives into
// the engine's private temporary folder first, and deleted again after use. Entry names become
// file names only through the temporary folder's name sanitising, so no entry name can write
// outside the folder.
#pragma once
#include <cstddef>
#include <string>

namespace tova {

struct ArchiveSet;

// Kinds of ExtractMovie.
constexpr int kMediaMovie = 0;     // "tv_anim.tva" -> NAME.mpg
constexpr int kMediaOggMusic = 1;  // "tv_ogm.tva" -> NAME.ogg

// Extraction copies through one buffer of this size.
constexpr size_t kExtractChunkBytes = 16 * 1024 * 1024;

// Copies a movie (kind 0) or an Ogg music file (kind 1) to the temporary folder and remembers
// its path as the last extracted media file. The name is upper-cased and its first ".MPG" is
// removed, so "op", "OP" and "op.mpg" give the same entry and file. Empty when the archive or
// the entry is absent, there is no temporary folder, or the copy fails.
std::string ExtractMovie(ArchiveSet& set, const std::string& name, int kind);

// Copies a voice of a patch archive (entry type 2; patch 9 first) to NAME.ogg in the temporary
// folder and remembers it as the last patched voice. Empty when no patch archive holds it.
std::string ExtractPatchSound(ArchiveSet& set, const std::string& name);

// Deletes the remembered media files; a path is forgotten once its file is gone, so a file that
// could not be deleted is tried again next time.
void RemoveTempMedia(ArchiveSet& set);

}  // namespace tova

/*
 * Explains why start-up failed. DiagnoseArchives and DiagnoseStartScript check the game folder's
 * archives in a fixed order and return the first file found at fault, with its problem in Japanese
 * and in English. StartupFailureText joins a headline with both forms. A check that finds nothing
 * wrong returns an empty file name, and the callers test for that before moving on to the next
 * check.
 */
#include "app/startup_failure.h"

#include "app/engine.h"
#include "archive/archive_name.h"
#include "archive/file_table.h"
#include "platform/files.h"

namespace tova {

namespace {

// An empty folder means the current one, so the name is used as it stands: "games" with
// "tv_scr.tva" gives "games/tv_scr.tva".
std::string InFolder(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

// An empty problem when the archive opens and its table reads.
StartupProblem DiagnoseArchive(const std::string& folder, const std::string& name, ArchiveKind kind) {
  const std::string path = InFolder(folder, name);
  // The checks go from existence, to opening, to reading the table; the first one that fails names
  // the problem.
  if (!platform::FileExists(path)) return {name, "ファイルがありません。", "the file is missing"};
  if (!ArchiveFileOpens(path)) return {name, "ファイルを読めません。", "the file cannot be read (no permission?)"};
  if (!ReadFileTable(path, kind)) {
    return {name, "ファイルが壊れているか、途中で切れています。", "the file is damaged or cut short"};
  }
  return {};
}

// Zero when the file cannot be opened, so EntryInside is then judged against a size of zero.
uint64_t FileSize(const std::string& path) {
  std::unique_ptr<platform::FileReader> reader = platform::FileReader::Open(path);
  return reader ? reader->Size() : 0;
}

}  // namespace

StartupProblem DiagnoseArchives(const std::string& gameFolder) {
  StartupProblem problem = DiagnoseArchive(gameFolder, ScriptArchiveName(0), ArchiveKind::Script);
  // The picture archive is checked only when the script archive has passed.
  if (problem.file.empty()) problem = DiagnoseArchive(gameFolder, PictureArchiveName(0), ArchiveKind::Picture);
  // Both archives passed every check, yet opening failed: the script archive is named with a
  // general problem, so the message never shows an empty file.
  if (problem.file.empty()) {
    problem = {ScriptArchiveName(0), "アーカイブを開けません。", "the archives cannot be opened"};
  }
  return problem;
}

StartupProblem DiagnoseStartScript(const Engine& engine) {
  const std::string folder = engine.startup.gameFolder;
  // A broken first script archive explains the failure before any table is searched.
  StartupProblem problem = DiagnoseArchive(folder, ScriptArchiveName(0), ArchiveKind::Script);
  if (!problem.file.empty()) return problem;
  const std::string upper = UpperName("_start");
  // Searched from the last archive down, so when several archives hold "_start", the
  // highest-numbered one is reported.
  for (int i = kScriptArchives - 1; i >= 0; --i) {
    const std::optional<FileTable>& table = engine.archives.scripts[i];
    if (!table) continue;
    const int index = FindEntry(*table, upper);
    if (index < 0) continue;
    const std::string name = ScriptArchiveName(i);
    // An entry that runs past the end of its file is reported as cut short. One that lies inside
    // the file was found yet failed to load, so it is called damaged.
    if (!EntryInside(*table, index, FileSize(table->path))) {
      return {name, "スクリプト「_start」が途中で切れています。", "the script \"_start\" in it is cut short"};
    }
    return {name, "スクリプト「_start」が壊れています。", "the script \"_start\" in it is damaged"};
  }
  return {ScriptArchiveName(0), "スクリプト「_start」が入っていません。", "it holds no script \"_start\""};
}

// The file appears bare in the Japanese part and joined to the game folder in the English part.
std::string StartupFailureText(const char* headline, const std::string& gameFolder, const StartupProblem& problem) {
  return std::string(headline) + "\n" + problem.file + ": " + problem.japanese + "\n\n" +
         "The game cannot start: a file it needs is missing or damaged.\n" + InFolder(gameFolder, problem.file) +
         ": " + problem.english;
}

}  // namespace tova

#pragma once
// File operations for files in the data folder (the save file): whether a file exists, creating or
// emptying it, opening and closing it, deleting it. Failures come back with the system's
// description of the error, for the caller to log; nothing throws. A store in memory has files in
// memory too, so the playground and tests never touch disk.
#include <set>
#include <string>

namespace engine {

struct FileResult {
  bool ok = true;
  std::string error;  // the system's description of the failure ("Permission denied"), empty on success
};

class DataFiles {
 public:
  enum class Where { OnDisk, InMemory };

  explicit DataFiles(Where where) : where_(where) {}

  Where Location() const { return where_; }
  // True when a regular file (or a link to one) stands at the path.
  bool Exists(const std::string& path) const;
  // Creates the file, or empties an existing one, and closes it again.
  FileResult CreateOrTruncate(const std::string& path);
  // Opens an existing file for reading and closes it again.
  FileResult OpenAndClose(const std::string& path) const;
  // Deletes the file; a file that is not there counts as deleted.
  FileResult Delete(const std::string& path);

  // A fault that lasts is told once per process, not at every scene load that meets it again:
  // true for a failure at a path that last worked (or was never tried), false while it keeps
  // failing.
  bool FailureIsNews(const std::string& path);
  // True, once, when a path that was failing works again.
  bool WorksAgain(const std::string& path);

 private:
  Where where_;
  std::set<std::string> memoryFiles_;
  std::set<std::string> failing_;
};

}  // namespace engine

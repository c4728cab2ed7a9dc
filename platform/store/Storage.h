#pragma once
// What the rest of the game uses to keep data: the data folder, its lock, the preferences store
// and the folder's file operations. The program makes one per process; tests make their own on a
// temporary folder.
#include <functional>
#include <memory>
#include <string>

#include "platform/store/DataFiles.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PrefsStore.h"

namespace engine {

class FolderLock;

class Storage {
 public:
  // Memory only: never touches disk and says nothing (tests, the playground scene).
  Storage();
  // On a resolved folder. An Ok folder is locked and its store opened; when another game holds
  // the lock, or the lock cannot be taken, the store is a copy in memory of what prefs.db (else
  // its last-good copy) holds now, the save file lives in memory too, and that is said once: a
  // game that does not own the folder writes nothing there. An InMemory result gives its warning
  // and plays on in memory. (A UsageError is the program's to report; here it counts as no
  // folder, silently.) `whenOwned` runs once the lock is held, before the store opens: the
  // program opens its log file there, so that the store's own warnings reach it.
  explicit Storage(DataFolderResult folder, const std::function<void(const std::string& folder)>& whenOwned = {});
  ~Storage();
  Storage(const Storage&) = delete;
  Storage& operator=(const Storage&) = delete;

  PrefsStore& Prefs() { return *prefs_; }
  const PrefsStore& Prefs() const { return *prefs_; }
  DataFiles& Files() { return files_; }

  // The data folder's path ("" in memory): a file in it is DataPath() + "/name".
  const std::string& DataPath() const { return folder_.path; }
  const DataFolderResult& Folder() const { return folder_; }
  // True when this process holds the folder's lock.
  bool OwnsFolder() const;
  // True when preferences set now will not be there at the next start.
  bool IsInMemory() const { return prefs_->IsInMemory(); }

 private:
  DataFolderResult folder_;
  std::unique_ptr<FolderLock> lock_;
  std::unique_ptr<PrefsStore> prefs_;
  DataFiles files_;
};

}  // namespace engine

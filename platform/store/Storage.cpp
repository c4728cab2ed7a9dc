#include "platform/store/Storage.h"

#include "platform/core/Log.h"
#include "platform/store/FolderLock.h"

namespace engine {

Storage::Storage() : prefs_(std::make_unique<PrefsStore>()), files_(DataFiles::Where::InMemory) {}

Storage::Storage(DataFolderResult folder, const std::function<void(const std::string& folder)>& whenOwned)
    : folder_(std::move(folder)), files_(DataFiles::Where::InMemory) {
  if (folder_.kind != DataFolderResult::Ok) {
    if (folder_.kind == DataFolderResult::InMemory) LogWarning("{}", folder_.message);
    folder_.path.clear();
    prefs_ = std::make_unique<PrefsStore>();
    return;
  }
  lock_ = std::make_unique<FolderLock>(folder_.path);
  if (lock_->Owned()) {
    files_ = DataFiles(DataFiles::Where::OnDisk);
    if (whenOwned) whenOwned(folder_.path);
    prefs_ = std::make_unique<PrefsStore>(folder_.path, PrefsAccess::Owner);
    return;
  }
  // Never written, not even the save file: the game that owns the folder keeps its progress.
  prefs_ = std::make_unique<PrefsStore>(folder_.path, PrefsAccess::ReadCopy);
  if (lock_->GetState() == FolderLock::State::HeldByOther)
    LogWarning("the data folder {} is in use by another running game; playing on in memory {}, nothing will be saved",
               folder_.path, prefs_->StartedFrom());
  else
    LogWarning("the data folder {} cannot be locked ({}: {}); playing on in memory {}, nothing will be saved",
               folder_.path, lock_->Path(), lock_->Error(), prefs_->StartedFrom());
}

Storage::~Storage() {
  // The store closes before the lock is let go, so no other game opens it half-written.
  prefs_.reset();
  lock_.reset();
}

bool Storage::OwnsFolder() const { return lock_ && lock_->Owned(); }

}  // namespace engine

#pragma once
// What the store does with files that failed: moving them aside, restoring the last-good copy,
// and keeping that copy fresh. Internal to the store's sources.
#include <memory>
#include <string>

#include "platform/store/PrefsDatabase.h"

namespace engine {

// Renames a failing database to the first free "<path>.broken", "<path>.broken-2", ... together
// with its journal files, so SQLite never pairs an old journal with a new store. Returns the new
// name, or empty with the reason in `error` when the store could not be cleared out of the way.
std::string MoveAside(const std::string& path, std::string& error);

// Puts the last-good copy at `path` (where no store stands any more) and returns it open.
// The copy is opened through SQLite, so a journal left by a torn refresh rolls back, checked
// with quick_check and copied with the backup API. A copy that fails counts as none: it is moved
// aside too. Null, with the reason in `why`, when there is no usable copy.
std::unique_ptr<PrefsDatabase> RestoreLastGoodCopy(const std::string& path, const std::string& backupPath,
                                                   std::string& why);

// Copies the store over its last-good copy. A copy too damaged to be written over is deleted and
// written anew.
DbStatus RefreshLastGoodCopy(PrefsDatabase& store, const std::string& backupPath);

}  // namespace engine

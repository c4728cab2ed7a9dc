#pragma once
// The game's short way to its storage: the preferences store and the data folder's files of the
// engine's Storage service (in memory unless the program installed one on a folder).
#include <string>

#include "platform/core/Engine.h"
#include "platform/store/Storage.h"
#include "platform/store/StoreTransaction.h"

namespace engine {

inline Storage& TheStorage() { return Engine::Get().Service<Storage>(); }
inline PrefsStore& Prefs() { return TheStorage().Prefs(); }
// The data folder's path, "" when playing in memory.
inline const std::string& PersistentDataPath() { return TheStorage().DataPath(); }
inline bool FileExists(const std::string& path) { return TheStorage().Files().Exists(path); }
inline FileResult CreateEmptyFile(const std::string& path) { return TheStorage().Files().CreateOrTruncate(path); }
inline FileResult OpenAndCloseFile(const std::string& path) { return TheStorage().Files().OpenAndClose(path); }
inline FileResult DeleteFile(const std::string& path) { return TheStorage().Files().Delete(path); }

}  // namespace engine

/*
 * Makes sure a file exists at the data folder plus dataPath: the first frame creates it when
 * absent and otherwise opens it. Failures there are logged and play goes on.
 */
#include "game/flow/FileManager.h"

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

namespace game {

// Plain concatenation, so dataPath has to bring its own leading slash.
std::string FileManager::FullPath() const { return engine::PersistentDataPath() + dataPath; }

void FileManager::Save() {
  const engine::FileResult r = engine::CreateEmptyFile(FullPath());
  if (!r.ok) engine::LogError("save file {} could not be created: {}", FullPath(), r.error);
}

void FileManager::Load() {
  const engine::FileResult r = engine::OpenAndCloseFile(FullPath());
  if (!r.ok) engine::LogError("save file {} could not be opened: {}", FullPath(), r.error);
}

void FileManager::Delete() { engine::DeleteFile(FullPath()); }

void FileManager::FirstFrame() {
  if (engine::PersistentDataPath().empty()) return;  // playing in memory: no folder to keep it in
  if (engine::FileExists(FullPath())) Load();
  else Save();
}

}  // namespace game

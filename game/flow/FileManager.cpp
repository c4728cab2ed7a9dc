#include "game/flow/FileManager.h"

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

namespace game {

// Plain concatenation, so dataPath has to bring its own leading slash.
std::string FileManager::FullPath() const { return engine::PersistentDataPath() + dataPath; }

// Every scene load touches the save file, so a fault that lasts (a folder in its place, a
// read-only data folder) is logged when it first shows, and again only after it went away.
void FileManager::Report(const engine::FileResult& result, const char* failed) const {
  engine::DataFiles& files = engine::TheStorage().Files();
  const std::string path = FullPath();
  if (!result.ok) {
    if (files.FailureIsNews(path)) engine::LogError("save file {} could not be {}: {}", path, failed, result.error);
  } else if (files.WorksAgain(path)) {
    engine::LogInfo("save file {} works again", path);
  }
}

void FileManager::Save() { Report(engine::CreateEmptyFile(FullPath()), "created"); }

void FileManager::Load() { Report(engine::OpenAndCloseFile(FullPath()), "opened"); }

void FileManager::Delete() { engine::DeleteFile(FullPath()); }

void FileManager::FirstFrame() {
  if (engine::PersistentDataPath().empty()) return;  // playing in memory: no folder to keep it in
  if (engine::FileExists(FullPath())) Load();
  else Save();
}

}  // namespace game

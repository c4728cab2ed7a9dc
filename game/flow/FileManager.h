#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/store/DataFiles.h"

namespace game {

// Keeps an empty save file in the data folder: made on the first launch, only opened after.
class FileManager : public engine::Component {
 public:
  std::string dataPath = "/file.data";

  void Save();
  void Load();
  void Delete();
  void FirstFrame() override;

 private:
  std::string FullPath() const;
  void Report(const engine::FileResult& result, const char* failed) const;
};

}  // namespace game

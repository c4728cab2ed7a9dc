#include "game/skins/SkinManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/store/Prefs.h"

namespace game {

namespace {
constexpr const char* kSkinIndexKey = "SkinIndex";
}

engine::Ref<SkinManager> SkinManager::instance;
engine::Notification<> SkinManager::OnChange;

const SkinData* SkinManager::SelectedSkin() const {
  if (skins.empty()) return nullptr;
  const int index = engine::Prefs().GetInt(kSkinIndexKey, 0);
  if (index < 0 || index >= static_cast<int>(skins.size())) return &skins.front();
  return &skins[static_cast<size_t>(index)];
}

void SkinManager::ChangeSkin(int index) {
  if (index < 0 || index >= static_cast<int>(skins.size())) {
    engine::LogWarning("no skin {} (there are {}); the skin stays as it is", index, skins.size());
    return;
  }
  // Writing the value it already holds would only cost a commit (one at every scene load).
  if (engine::Prefs().GetInt(kSkinIndexKey, 0) != index)
    engine::Prefs().SetInt(kSkinIndexKey, index);
  OnChange.Raise();
}

void SkinManager::Created() {
  if (SkinManager* claimed = instance.Get(); claimed && claimed != this) {
    GetScene().Destroy(&GetGameObject());
    return;
  }
  instance = this;
  // Every start begins with the first skin, whatever was picked before.
  ChangeSkin(0);
}

}  // namespace game

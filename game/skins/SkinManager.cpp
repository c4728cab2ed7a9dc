#include "game/skins/SkinManager.h"

#include "game/progress/StoreKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/store/Prefs.h"

namespace game {

namespace {
// True when the store already gives this value: a missing entry reads as the first skin; an
// entry that is no 32-bit integer reads as whichever default is asked, so it fails one of the
// two reads and is replaced.
bool StoreHolds(const char* key, int value) {
  if (!engine::Prefs().HasKey(key)) return value == 0;
  return engine::Prefs().GetInt(key, 0) == value && engine::Prefs().GetInt(key, 1) == value;
}
}  // namespace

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
  // Writing the value it already holds would only cost a commit (one at every scene load); a
  // damaged entry is replaced.
  if (!StoreHolds(kSkinIndexKey, index)) engine::Prefs().SetInt(kSkinIndexKey, index);
  OnChange.Raise();
}

void SkinManager::Created() {
  if (SkinManager* claimed = instance.Get(); claimed && claimed != this) {
    GetScene().Destroy(&GetGameObject());
    return;
  }
  instance = this;
  // Whatever was stored is replaced below; one that names no skin is a damaged store, said once.
  const int stored = engine::Prefs().GetInt(kSkinIndexKey, 0);
  if (stored != 0 && (stored < 0 || stored >= static_cast<int>(skins.size())))
    engine::LogWarning("stored SkinIndex {} names none of the {} skins; it reads as 0", stored, skins.size());
  // Every start begins with the first skin, whatever was picked before.
  ChangeSkin(0);
}

}  // namespace game

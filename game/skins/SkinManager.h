#pragma once
#include <vector>

#include "game/skins/SkinData.h"
#include "platform/core/Component.h"
#include "platform/core/Notification.h"
#include "platform/core/Ref.h"

namespace game {

// The skins of the game and the selection, stored under "SkinIndex". Each manager selects skin
// 0 when it is created, so a pick lasts until the next scene load. OnChange tells every Skin to
// apply the selection again.
class SkinManager : public engine::Component {
 public:
  // The claimed manager: a weak reference, so one of an unloaded scene counts as absent.
  static engine::Ref<SkinManager> instance;
  // Raised by ChangeSkin. Outlives scene loads: subscribers remove themselves.
  static engine::Notification<> OnChange;

  std::vector<SkinData> skins;

  static SkinManager* Instance() { return instance.Get(); }

  // The skin at the stored index, read from the store each time; skin 0 for a stored index
  // outside the list, nullptr when there are no skins.
  const SkinData* SelectedSkin() const;
  // Stores the index and raises OnChange. An index outside the list is ignored with a warning.
  void ChangeSkin(int index);

  void Created() override;
};

}  // namespace game

#include "game/rewards/SpreadCollectable.h"

#include "game/rewards/CanvasPlacement.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"

namespace game {

void SpreadCollectable::Created() {
  // Looks only: the visual stream, so a burst never changes a race.
  engine::Random& random = engine::Engine::Get().VisualRandom();
  speed = random.Range(8, 10);
  spreadSpeed = random.Range(2, 4);
}

void SpreadCollectable::Spawn() {
  if (!spawnObject) {
    if (spawnCount >= 0) engine::LogWarning("content: {} has no flying-coin template to spawn", GetGameObject().Name());
    return;
  }
  engine::GameObject& self = GetGameObject();
  for (int i = 0; i <= spawnCount; ++i) {
    engine::GameObject* coin =
        GetScene().Instantiate(spawnObject, GetTransform().Position(), engine::kIdentityRotation);
    if (!coin) continue;
    if (auto* rect = coin->GetComponent<engine::RectTransform>()) {
      // On a canvas "this object's position" is its pivot: born there, local position 0.
      coin->SetParent(&self, true);
      const auto* own = self.GetComponent<engine::RectTransform>();
      rect->SetAnchor(own ? own->pivot : engine::Vec2(0.5f));
      rect->anchoredPosition = engine::Vec2(0.0f);
    } else {
      AttachKeepingPosition(*coin, self);
    }
  }
}

}  // namespace game

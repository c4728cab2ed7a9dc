#include "content/FinishMarker.h"

#include <typeinfo>

#include "game/course/LevelSlider.h"
#include "platform/core/Scene.h"

namespace content {

void FinishMarker::Created() {
  // The bar's own first frame measures the whole way; the HUD is shown after the road is built.
  // Every bar of the scene, inactive ones included. The marker is made while the level builds
  // its road, among a whole scene of objects: a bar is told by its type alone (LevelSlider is
  // final), and only an object holding one is asked for its bars.
  for (engine::GameObject* o : GetScene().PreOrder()) {
    if (o->IsMarkedForDestroy()) continue;
    bool holdsBar = false;
    for (const auto& c : o->Components()) holdsBar |= typeid(*c) == typeid(game::LevelSlider);
    if (holdsBar)
      for (game::LevelSlider* slider : o->GetComponents<game::LevelSlider>()) slider->target = &GetGameObject();
  }
}

}  // namespace content

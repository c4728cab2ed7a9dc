#include "game/body/RandomColor.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/fx/Renderer.h"

namespace game {

void RandomColor::Created() {
  engine::Renderer* renderer = GetComponent<engine::Renderer>();
  if (!renderer) {
    engine::LogError("RandomColor on '{}' has no renderer to colour", GetGameObject().Name());
    return;
  }
  const engine::Vec4 color = engine::Engine::Get().VisualRandom().ColorHSV(hueMin, hueMax, saturationMin, saturationMax,
                                                                             valueMin, valueMax);
  // GetMaterial() is the renderer's own copy: objects sharing the material keep theirs.
  renderer->GetMaterial()->SetColor(color);
}

}  // namespace game

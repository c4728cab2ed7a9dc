#include "game/body/ColorChanger.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/fx/MeshRenderer.h"

namespace game {

engine::Vec4 ColorChanger::GetColor() const {
  if (randomIndex_ < 0 || randomIndex_ >= static_cast<int>(colors.size())) return engine::Vec4(1.0f);
  return colors[static_cast<size_t>(randomIndex_)];
}

void ColorChanger::FirstFrame() {
  // A colour is a look, so it comes from the visual stream: a rival's paint never shifts the
  // draws a race depends on.
  const int count = static_cast<int>(colors.size());
  randomIndex_ = isPlayer ? 0 : engine::Engine::Get().VisualRandom().Range(1, count);
  if (randomIndex_ >= count) {
    // A rival needs a colour besides the player's; with fewer it wears the first one rather
    // than reading past the palette.
    engine::LogError("runner '{}' has {} colour(s), a rival needs at least two", GetGameObject().Name(), count);
    randomIndex_ = 0;
  }
  for (const auto& ref : meshRenderers)
    if (engine::MeshRenderer* r = ref.Get()) r->GetMaterial()->SetColor(GetColor());
}

}  // namespace game

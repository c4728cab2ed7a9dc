#include "game/screens/NameTag.h"

#include "game/flow/GameManager.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/math/Rotation.h"
#include "platform/ui/WorldTextLabel.h"

namespace game {

void NameTag::FirstFrame() {
  // The last flag is never drawn: the bound is the count less one. With one flag, that one.
  // Flags are looks only, so they draw from the visual stream and leave the race alone.
  const int index = engine::Engine::Get().VisualRandom().Range(0, static_cast<int>(flag.size()) - 1);
  if (flag.empty())
    engine::LogWarning("name tag '{}' has no flags to show", GetGameObject().Name());
  else if (engine::MeshRenderer* image = flagImg.Get())
    image->SetMesh(flag[static_cast<size_t>(index)]);

  startRot = GetTransform().Rotation();

  GameManager* manager = GameManager::Instance();
  if (!manager) {
    engine::LogWarning("name tag '{}' finds no game manager to name it", GetGameObject().Name());
    return;
  }
  const std::string nickname = manager->ChooseName();
  if (engine::WorldTextLabel* label = nameTxt.Get()) label->text = nickname;
}

void NameTag::AfterFrame() {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) return;
  engine::Transform& t = GetTransform();
  t.SetRotation(engine::FacingRotation(camera->GetTransform().Position() - t.Position(), engine::Vec3(0, 1, 0), t.Rotation()));
}

}  // namespace game

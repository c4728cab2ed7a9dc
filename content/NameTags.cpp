/*
 * Makes the tags that float over runners: a tag object under the runner, with a flag plate and a
 * nickname label as its children. The flag meshes are built on first use and shared between tags,
 * while the NameTag component gets the renderer, the flag list and the label to fill in.
 */
#include "content/NameTags.h"

#include <array>

#include "content/TagNearFade.h"
#include "game/screens/NameTag.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/ui/WorldTextLabel.h"

namespace content {

using engine::Vec3;
using engine::Vec4;

namespace {

constexpr float kFlagWidth = 0.9f;
constexpr float kFlagHeight = 0.6f;

// Three stripes, side by side or one above the other.
std::shared_ptr<const engine::Mesh> StripedFlag(const std::array<Vec4, 3>& stripes, bool vertical) {
  auto mesh = std::make_shared<engine::Mesh>();
  const Vec3 normal(0.0f, 0.0f, 1.0f);
  for (int i = 0; i < 3; ++i) {
    float x0 = -kFlagWidth / 2, x1 = kFlagWidth / 2, y0 = -kFlagHeight / 2, y1 = kFlagHeight / 2;
    if (vertical) {
      // Vertical stripes run left to right as seen from +Z: for i = 1, x goes from -0.45 + 0.3 =
      // -0.15 to 0.15, the middle third.
      x0 = -kFlagWidth / 2 + kFlagWidth * static_cast<float>(i) / 3.0f;
      x1 = x0 + kFlagWidth / 3.0f;
    } else {
      // Horizontal stripes run from the top down: for i = 0, y1 is 0.3 and y0 is 0.1.
      y1 = kFlagHeight / 2 - kFlagHeight * static_cast<float>(i) / 3.0f;
      y0 = y1 - kFlagHeight / 3.0f;
    }
    mesh->AddQuad(Vec3(x0, y0, 0), Vec3(x1, y0, 0), Vec3(x1, y1, 0), Vec3(x0, y1, 0), normal);
    // One colour for each of the quad's four corners keeps colors in step with the vertices.
    // Stripes share no corners, so the borders between them stay sharp.
    mesh->colors.insert(mesh->colors.end(), 4, stripes[static_cast<size_t>(i)]);
  }
  return mesh;
}

}  // namespace

const std::vector<std::shared_ptr<const engine::Mesh>>& Flags() {
  static const std::vector<std::shared_ptr<const engine::Mesh>> flags = [] {
    const Vec4 red(0.85f, 0.12f, 0.15f, 1), white(0.97f, 0.97f, 0.97f, 1), blue(0.10f, 0.25f, 0.65f, 1),
        green(0.05f, 0.55f, 0.28f, 1), black(0.08f, 0.08f, 0.08f, 1), gold(1.0f, 0.80f, 0.05f, 1),
        orange(1.0f, 0.50f, 0.10f, 1);
    // The last one is never drawn (a tag picks below the count less one); it closes the list.
    return std::vector<std::shared_ptr<const engine::Mesh>>{
        StripedFlag({blue, white, red}, true),   StripedFlag({green, white, red}, true),
        StripedFlag({black, red, gold}, false),  StripedFlag({red, white, blue}, false),
        StripedFlag({green, white, orange}, true), StripedFlag({white, blue, red}, false),
        StripedFlag({orange, white, green}, true),
    };
  }();
  return flags;
}

game::NameTag* AddNameTag(engine::GameObject& runner, float height) {
  engine::Scene& scene = runner.GetScene();
  engine::GameObject* tag = scene.CreateObject("Name Tag", &runner);
  tag->GetTransform().SetLocalPosition(Vec3(0.0f, height, 0.0f));
  auto* nameTag = tag->AddComponent<game::NameTag>();
  tag->AddComponent<TagNearFade>();

  engine::GameObject* flag = scene.CreateObject("Flag", tag);
  // The nickname sits at the tag's origin, so the plate, 0.6 high and centred 0.6 above it, has
  // its lower edge 0.3 over that point.
  flag->GetTransform().SetLocalPosition(Vec3(0.0f, 0.6f, 0.0f));
  nameTag->flagImg = flag->AddComponent<engine::MeshRenderer>();
  nameTag->flag = Flags();

  engine::GameObject* nickname = scene.CreateObject("Nickname", tag);
  auto* label = nickname->AddComponent<engine::WorldTextLabel>("", 0.5f);
  label->color = Vec4(1.0f);
  nameTag->nameTxt = label;
  return nameTag;
}

}  // namespace content

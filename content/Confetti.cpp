/*
 * Makes a template that throws up one burst of paper in four colours. Each colour gets its own
 * child object with its own material and particle system, and these run side by side and share
 * nothing.
 */
#include "content/Confetti.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/fx/Material.h"
#include "platform/fx/ParticleRenderer.h"
#include "platform/fx/ParticleSystem.h"

namespace content {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

engine::Template ConfettiTemplate() {
  return {"Confetti", [](GameObject& root) {
            const Vec4 colours[] = {{1.0f, 0.30f, 0.35f, 1.0f},
                                    {1.0f, 0.82f, 0.20f, 1.0f},
                                    {0.25f, 0.70f, 1.0f, 1.0f},
                                    {0.35f, 0.90f, 0.45f, 1.0f}};
            for (const Vec4& colour : colours) {
              GameObject* piece = root.GetScene().CreateObject("Confetti Colour", &root);
              // Bursts start one unit above the root.
              piece->GetTransform().SetLocalPosition(Vec3(0, 1.0f, 0));
              piece->AddComponent<engine::ParticleRenderer>()->SetSharedMaterial(
                  engine::Material::Create(colour, "Confetti"));
              auto* fx = piece->AddComponent<engine::ParticleSystem>();
              // Short-lived and small: the camera reaches the line about a second after the
              // runner, and must not fly into a wall of paper.
              fx->burstCount = 30;
              fx->duration = 0.1f;
              fx->lifetime = 1.1f;
              fx->direction = Vec3(0, 1, 0);
              fx->spread = 0.9f;
              fx->speedMin = 6.0f;
              fx->speedMax = 10.0f;
              // Against this pull, a piece thrown straight up at 10 peaks 5 units higher after 1
              // s, just before its 1.1 s run out; one at 6 peaks at 1.8 after 0.6 s.
              fx->gravity = 10.0f;
              fx->sizeStart = 0.24f;
              fx->sizeEnd = 0.14f;
              fx->colorStart = colour;
              // The same colour with zero alpha, so pieces fade out without changing hue.
              fx->colorEnd = Vec4(colour.x, colour.y, colour.z, 0.0f);
              fx->destroyWhenFinished = true;
            }
          }};
}

}  // namespace content

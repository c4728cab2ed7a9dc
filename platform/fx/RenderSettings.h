#pragma once
#include "platform/core/SceneExtension.h"
#include "platform/math/Math.h"

namespace engine {

class Scene;

// The look of one scene: sky, fog, sun and ambient light, shadow strength. Each scene starts
// with the defaults below (a bright daytime sky) and its builder may change them.
struct RenderSettings : SceneExtension {
  explicit RenderSettings(Scene&) {}
  static RenderSettings& Of(Scene& scene);

  Vec3 skyTop{0.24f, 0.52f, 0.93f};
  Vec3 skyHorizon{0.70f, 0.85f, 0.98f};
  Vec3 groundColor{0.52f, 0.62f, 0.72f};  // below the horizon, where no geometry is

  // Linear fog in view distance, towards the horizon colour.
  bool fog = true;
  float fogStart = 40.0f;
  float fogEnd = 160.0f;

  Vec3 sunDirection{-0.35f, -0.75f, 0.55f};  // the direction the light travels: from behind the camera
  Vec3 sunColor{1.0f, 0.96f, 0.88f};
  float sunIntensity = 0.55f;
  // Hemispheric ambient: light from the sky on faces turned up, bounce from below on the rest.
  Vec3 ambientSky{0.52f, 0.54f, 0.58f};
  Vec3 ambientGround{0.30f, 0.28f, 0.27f};

  float blobShadowStrength = 0.45f;  // 0: no blob shadows
};

}  // namespace engine

#pragma once
// Where things land on the screen: the boxes of the runners' bodies and name tags as the main
// camera shows them, in pixels. The name tags keep clear of the player with them, and the
// headless run measures how much of the player's runner stays in sight.
#include <vector>

#include "platform/fx/Mesh.h"
#include "platform/math/Math.h"

namespace engine {
class Camera;
class GameObject;
}
namespace game {
class ColorChanger;
class NameTag;
}

namespace content {

// An axis-aligned rectangle in screen pixels, y upwards; empty when it holds no point.
struct ScreenRect {
  engine::Vec2 min{0.0f};
  engine::Vec2 max{-1.0f};

  bool Empty() const { return !(max.x > min.x && max.y > min.y); }
  float Width() const { return Empty() ? 0.0f : max.x - min.x; }
  float Height() const { return Empty() ? 0.0f : max.y - min.y; }
  float Area() const { return Width() * Height(); }
  void Include(engine::Vec2 p);
  ScreenRect Intersect(const ScreenRect& other) const;
  bool Overlaps(const ScreenRect& other) const { return !Intersect(other).Empty(); }
  // Grown by `margin` pixels on every side.
  ScreenRect Grown(float margin) const;
};

// The share (0..1) of `target`'s area that lies under the union of `covers`; 0 for an empty
// target. Overlapping covers count once.
float CoveredShare(const ScreenRect& target, const std::vector<ScreenRect>& covers);

// The main camera's view on a screen of a given size, computed once for many points.
class ScreenProjector {
 public:
  ScreenProjector(const engine::Camera& camera, engine::Vec2 screenSize);

  engine::Vec2 ScreenSize() const { return screen_; }
  // How far in front of the camera a point is, along the view direction.
  float Depth(engine::Vec3 world) const;
  // The screen box of a local box under `model`; corners behind the near plane are left out, so
  // a box wholly behind the camera is empty. Not clipped to the screen.
  ScreenRect BoxOf(const engine::Mat4& model, const engine::MeshBounds& local) const;
  // The screen box of a flat rectangle `width` x `height` centred on `centre` and facing the
  // camera (a label turned to it); empty when the centre is behind the near plane.
  ScreenRect FacingBoxOf(engine::Vec3 centre, float width, float height) const;

 private:
  engine::Mat4 view_{1.0f};
  engine::Mat4 viewProjection_{1.0f};
  engine::Vec2 screen_{0.0f};
  float near_ = 0.3f;
  float pixelsPerUnitAtDepthOne_ = 1.0f;
};

// A runner's body on screen: the box around the meshes of the body parts it still has (the
// meshes its ColorChanger paints, those active in the scene).
ScreenRect RunnerBodyBox(const ScreenProjector& view, const game::ColorChanger& body);
ScreenRect RunnerBodyBox(const ScreenProjector& view, const engine::GameObject& runner);

// How opaque a runner's body is drawn: its most opaque body part (1 for a runner without
// colours of its own).
float RunnerOpacity(const game::ColorChanger& body);
float RunnerOpacity(const engine::GameObject& runner);

// A name tag on screen: its flag and its nickname (the nickname's width estimated from its
// length, a little wider than the font draws it). The tag faces the camera (NameTag turns it),
// so its parts are measured as rectangles facing the camera.
ScreenRect NameTagBox(const ScreenProjector& view, const game::NameTag& tag);

// The whole screen.
ScreenRect ScreenBounds(engine::Vec2 screenSize);

}  // namespace content

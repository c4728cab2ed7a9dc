/*
 * Tests the lens of a single camera, with no virtual camera involved: world to screen, screen to
 * ray, the projection matrix and the choice of the main camera. The screen is a 540 by 960
 * portrait, with its origin at the bottom and y going up. The camera is moved and turned first, so
 * a mistake in the view transform shows up in the results.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/math/Rotation.h"

using namespace engine;

namespace {

struct LensFixture : ::testing::Test {
  Engine engine{1};
  Scene& scene = engine.ReplaceScene("test", 0);
  GameObject* object = scene.CreateObject("Main Camera");
  Camera* camera = object->AddComponent<Camera>();
  const Vec2 screen{540.0f, 960.0f};
  LensFixture() {
    // Off the origin and turned, so the view matrix has something to undo.
    object->GetTransform().SetPositionAndRotation(Vec3(1.0f, 2.0f, 3.0f), EulerRotation(Vec3(10.0f, 90.0f, 0.0f)));
  }
};

}  // namespace

TEST_F(LensFixture, PointsAheadBehindAndOnTheEdges) {
  const Vec3 forward = object->GetTransform().Forward();
  const Vec3 ahead = camera->WorldToScreenPoint(Vec3(1, 2, 3) + forward * 10.0f, screen);
  // A point straight ahead lands in the centre, 540 / 2 by 960 / 2, and z is its distance along
  // the forward axis, negative behind the camera.
  EXPECT_NEAR(ahead.x, 270.0f, 1e-3f);
  EXPECT_NEAR(ahead.y, 480.0f, 1e-3f);
  EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
  EXPECT_LT(camera->WorldToScreenPoint(Vec3(1, 2, 3) - forward * 10.0f, screen).z, 0.0f);

  // The top edge of the view is half the vertical field of view above the axis; +y is up.
  const Vec3 up = object->GetTransform().Up();
  const float half = glm::radians(camera->fieldOfView * 0.5f);
  // Cosine and sine give a unit direction tilted up by half the field of view; the factor 5 only
  // sets the distance and must not change the pixel.
  const Vec3 top = Vec3(1, 2, 3) + (forward * std::cos(half) + up * std::sin(half)) * 5.0f;
  const Vec3 onTop = camera->WorldToScreenPoint(top, screen);
  EXPECT_NEAR(onTop.x, 270.0f, 1e-2f);
  EXPECT_NEAR(onTop.y, 960.0f, 1e-2f);
}

TEST_F(LensFixture, ScreenRaysComeBackToTheirPixel) {
  // The centre, two opposite corners and two points close to an edge.
  const Vec2 points[] = {{270, 480}, {0, 0}, {540, 960}, {100, 900}, {530, 12}};
  for (const Vec2 p : points) {
    const ScreenRay ray = camera->ScreenPointToRay(p, screen);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // The ray starts on the near plane.
    EXPECT_NEAR(glm::dot(ray.origin - Vec3(1, 2, 3), object->GetTransform().Forward()), camera->nearClipPlane, 1e-5f);
    for (float d : {1.0f, 50.0f}) {
      const Vec3 back = camera->WorldToScreenPoint(ray.PointAt(d), screen);
      EXPECT_NEAR(back.x, p.x, 2e-2f) << p.x << "," << p.y << " at " << d;
      EXPECT_NEAR(back.y, p.y, 2e-2f) << p.x << "," << p.y << " at " << d;
    }
  }
}

TEST_F(LensFixture, ProjectionMapsNearAndFarToTheDepthRange) {
  // 0.5625 is width over height, 540 / 960. In view space the camera looks along +z, so both
  // planes are given with a positive z.
  const Mat4 p = camera->ProjectionMatrix(0.5625f);
  const Vec4 nearPoint = p * Vec4(0, 0, camera->nearClipPlane, 1);
  const Vec4 farPoint = p * Vec4(0, 0, camera->farClipPlane, 1);
  EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, 1e-4f);
  EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-4f);
  // Degenerate lenses from the content still give finite matrices.
  camera->nearClipPlane = 0.0f;
  // Near equal to far, a zero angle and a zero aspect would each put a zero in a divisor of a
  // plain perspective matrix.
  camera->farClipPlane = 0.0f;
  camera->fieldOfView = 0.0f;
  const Mat4 q = camera->ProjectionMatrix(0.0f);
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(q[c][r]));
}

TEST_F(LensFixture, MainIsTheFirstLiveCamera) {
  GameObject* second = scene.CreateObject("Second");
  Camera* other = second->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), camera);
  // Both ways of switching a camera off count: an inactive object here, a disabled component
  // below. With none left, the result is null.
  object->SetActive(false);
  EXPECT_EQ(Camera::Main(), other);
  other->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

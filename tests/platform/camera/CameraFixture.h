/*
 * Builds the smallest scene in which a virtual camera drives a real one, and steps it frame by
 * frame. With the runner at (1, 2, 3) and the offset (0, 3, -6), the undamped shot sits at (1, 5,
 * -3), the position the tests expect.
 */
#pragma once
// A scene with a camera and its brain, a runner to follow and a virtual camera on it.
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraNoise.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"

namespace cameratest {

constexpr double kFrame = 1.0 / 60.0;

struct CameraFixture {
  engine::Engine engine{1};
  // Members initialise in the order they are declared, so the engine must come before the scene,
  // and the scene before its objects.
  engine::Scene& scene = engine.ReplaceScene("test", 0);
  engine::GameObject* cameraObject = scene.CreateObject("Main Camera");
  engine::Camera* camera = cameraObject->AddComponent<engine::Camera>();
  engine::CameraBrain* brain = cameraObject->AddComponent<engine::CameraBrain>();
  engine::GameObject* runner = scene.CreateObject("Player");
  engine::GameObject* shot = scene.CreateObject("CM vcam");
  engine::VirtualCamera* vcam = shot->AddComponent<engine::VirtualCamera>();

  CameraFixture() {
    runner->GetTransform().SetPosition(engine::Vec3(1.0f, 2.0f, 3.0f));
    vcam->followTarget = runner;
    vcam->followOffset = engine::Vec3(0.0f, 3.0f, -6.0f);
  }
  void Frames(int n, double delta = kFrame) {
    for (int i = 0; i < n; ++i) engine.RunFrame(delta);
  }
  engine::Vec3 CameraPosition() const { return cameraObject->GetTransform().Position(); }
  engine::Quat CameraRotation() const { return cameraObject->GetTransform().Rotation(); }
};

}  // namespace cameratest

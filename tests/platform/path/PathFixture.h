#pragma once
// A scene with one path object carrying a BezierPath.
#include <utility>

#include "platform/core/Engine.h"
#include "platform/path/BezierPath.h"
#include "platform/path/PathBuilder.h"

namespace pathtest {

struct PathFixture {
  explicit PathFixture(engine::BezierCurve curve) { path->SetCurve(std::move(curve)); }

  engine::Engine engine{1};
  engine::Scene& scene = engine.ReplaceScene("test", 0);
  engine::GameObject* object = scene.CreateObject("Path");
  engine::BezierPath* path = object->AddComponent<engine::BezierPath>();
};

// A level straight of 100 units from the origin along +Z.
inline engine::BezierCurve Straight100() { return engine::PathBuilder().Straight(100.0f).Build(); }

}  // namespace pathtest

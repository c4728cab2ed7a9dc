#pragma once
// A scene with one rope hanging from an anchor: the rope's object with the Rope, its cursor
// and an attachment holding the first particle to the anchor.
#include "platform/core/Engine.h"
#include "platform/rope/ParticleAttachment.h"
#include "platform/rope/Rope.h"
#include "platform/rope/RopeCursor.h"

namespace ropetest {

constexpr double kFrame = 1.0 / 60.0;

struct RopeFixture {
  explicit RopeFixture(float length = 3.0f) {
    anchor->GetTransform().SetPosition(engine::Vec3(0.0f, 10.0f, 0.0f));
    {
      // Built like a template: every component in place before any is created.
      engine::Scene::ConstructionScope scope(scene);
      ropeObject = scene.CreateObject("Rope");
      ropeObject->GetTransform().SetPosition(engine::Vec3(0.0f, 10.0f, 0.0f));
      rope = ropeObject->AddComponent<engine::Rope>(length);
      rope->layoutDirection = engine::Vec3(1.0f, 0.0f, 0.0f);  // laid out level: it has to fall to hang
      cursor = ropeObject->AddComponent<engine::RopeCursor>();
      attachment = ropeObject->AddComponent<engine::ParticleAttachment>(anchor, 0);
    }
  }
  void Frames(int n, double delta = kFrame) {
    for (int i = 0; i < n; ++i) engine.RunFrame(delta);
  }
  void Seconds(double s, double delta = kFrame) { Frames(static_cast<int>(s / delta + 0.5), delta); }
  engine::Vec3 First() const { return rope->Points().front(); }
  engine::Vec3 Last() const { return rope->Points().back(); }
  // The length of the polyline through the particles.
  float StripLength() const {
    float sum = 0.0f;
    const auto p = rope->Points();
    for (size_t i = 1; i < p.size(); ++i) sum += glm::length(p[i] - p[i - 1]);
    return sum;
  }

  engine::Engine engine{1};
  engine::Scene& scene = engine.ReplaceScene("test", 0);
  engine::GameObject* anchor = scene.CreateObject("Anchor");
  engine::GameObject* ropeObject = nullptr;
  engine::Rope* rope = nullptr;
  engine::RopeCursor* cursor = nullptr;
  engine::ParticleAttachment* attachment = nullptr;
};

}  // namespace ropetest

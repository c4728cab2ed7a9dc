#include "game/runners/FlightBall.h"

#include <algorithm>

#include "game/body/Health.h"
#include "game/runners/EnemyController.h"
#include "game/runners/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/fx/Material.h"
#include "platform/fx/MeshRenderer.h"

namespace game {

namespace {
// The ball scale at or below which the player's run is lost in the air.
constexpr float kLostBall = 0.1f;
}  // namespace

float FlightBall::Risk(const Health& health, float ballScale) {
  const int parts = static_cast<int>(health.bodyParts.size());
  const float whole = health.GetScale(static_cast<float>(parts));
  if (parts > 1) {
    // One part's worth of ball: the span between two of the landing's trim thresholds.
    const float part = whole - health.GetScale(static_cast<float>(parts - 1));
    return std::clamp((whole - ballScale) / part, 0.0f, 1.0f);
  }
  // A lone part is never trimmed; what is left to fear is the ball shrinking away.
  if (whole <= kLostBall) return 0.0f;
  return std::clamp((whole - ballScale) / (whole - kLostBall), 0.0f, 1.0f);
}

void FlightBall::FirstFrame() {
  health_ = GetComponentInParent<Health>();
  player_ = GetComponentInParent<PlayerController>();
  rival_ = GetComponentInParent<EnemyController>();
  if (engine::MeshRenderer* r = look.Get()) r->SetEnabled(false);
}

bool FlightBall::InFlight() const {
  if (const PlayerController* p = player_.Get()) return p->jump;
  if (const EnemyController* e = rival_.Get()) return e->Jumping();
  return false;
}

void FlightBall::EachFrame() {
  engine::MeshRenderer* r = look.Get();
  const Health* h = health_.Get();
  if (!r || !h) return;
  const float delta = engine::Engine::Get().GetTime().DeltaTime();
  const float step = fadeSeconds > 0.0f ? delta / fadeSeconds : 1.0f;
  shown_ = std::clamp(shown_ + (InFlight() ? step : -step), 0.0f, 1.0f);
  r->SetEnabled(shown_ > 0.0f);
  if (shown_ <= 0.0f) return;
  const engine::GameObject* ball = h->ball.Get();
  const float risk = ball ? Risk(*h, ball->GetTransform().LocalScale().x) : 0.0f;
  engine::Vec4 color = glm::mix(h->GetColor(), danger, risk);
  color.a = opacity * shown_;
  r->GetMaterial()->SetColor(color);
}

}  // namespace game

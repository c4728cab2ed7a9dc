/*
 * Overtook writes the text, activates the object and starts a timed hide, while the per-frame step
 * scales the object by its age. A new pass restarts both the age and the hide, so it gets its full
 * showing time.
 */
#include "game/screens/OvertakeCallout.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

constexpr float kPopSeconds = 0.25f;
constexpr float kPopScale = 1.35f;

}  // namespace

std::string OvertakeCallout::CalloutText(int places) {
  if (places <= 1) return "OVERTAKE!";
  return "OVERTAKE x" + std::to_string(places) + "!";
}

void OvertakeCallout::Overtook(int places) {
  if (places < 1) return;
  if (engine::Text* t = text.Get()) t->text = CalloutText(places);
  // Otherwise the earlier pass's hide would cut this call-out short.
  StopSequence(hide_);
  GetGameObject().SetActive(true);
  if (!GetGameObject().ActiveInHierarchy()) {  // the race screen is not shown: nothing to call out
    GetGameObject().SetActive(false);
    return;
  }
  age_ = 0.0f;
  hide_ = StartSequence(HideLaterSequence(showSeconds));
}

void OvertakeCallout::EachFrame() {
  // Pops in large and settles to its size.
  age_ += static_cast<float>(engine::Engine::Get().GetTime().DeltaTime());
  const float k = std::clamp(age_ / kPopSeconds, 0.0f, 1.0f);
  // Falls linearly with age: 1.35 at 0 s, 1.175 at 0.125 s, and 1 from 0.25 s on.
  const float scale = kPopScale + (1.0f - kPopScale) * k;
  GetTransform().SetLocalScale(engine::Vec3(scale, scale, 1.0f));
}

engine::Sequence OvertakeCallout::HideLaterSequence(float seconds) {
  co_await engine::WaitSeconds(seconds);
  GetGameObject().SetActive(false);
}

}  // namespace game

#include "game/feedback/SlowmoToggler.h"

#include "platform/core/Engine.h"

namespace game {

void SlowmoToggler::Slowmo(bool slowmo) { engine::Engine::Get().GetTime().SetTimeScale(slowmo ? kSlowScale : 1.0f); }

}  // namespace game

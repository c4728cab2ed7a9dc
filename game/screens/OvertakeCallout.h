#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace engine {
class Text;
}

namespace game {

// A short call-out on the race screen when the player passes a rival: it pops up, stays a
// moment and goes. A second pass while it shows starts it afresh. Its object is inactive until
// the first call-out; the text and the popping look are on the same object.
class OvertakeCallout : public engine::Component {
 public:
  engine::Ref<engine::Text> text;
  float showSeconds = 1.2f;

  // The player moved up `places` places (1 or more) in the last ranking.
  void Overtook(int places);
  static std::string CalloutText(int places);

  void EachFrame() override;

  engine::Sequence HideLaterSequence(float seconds);

 private:
  engine::SequenceHandle hide_;
  float age_ = 0.0f;
};

}  // namespace game

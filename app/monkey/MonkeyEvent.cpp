/*
 * Gives each event a string literal, so the pointer stays valid for the whole run; Count, or a
 * value outside the enumerators, gives "none".
 */
#include "app/monkey/MonkeyEvent.h"

namespace app {

const char* MonkeyEventName(MonkeyEvent event) {
  switch (event) {
    case MonkeyEvent::ButtonTap: return "button-tap";
    case MonkeyEvent::Tap: return "tap";
    case MonkeyEvent::Drag: return "drag";
    case MonkeyEvent::Key: return "key";
    case MonkeyEvent::FocusLoss: return "focus-loss";
    case MonkeyEvent::Slowmo: return "slowmo";
    case MonkeyEvent::Steer: return "steer";
    case MonkeyEvent::Count: break;
  }
  return "none";
}

}  // namespace app

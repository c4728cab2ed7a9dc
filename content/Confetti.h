#pragma once
#include "platform/core/Template.h"

namespace content {

// A one-shot burst of confetti in four colours, thrown up and falling back; each colour's effect
// removes itself when its last piece has fallen.
engine::Template ConfettiTemplate();

}  // namespace content

#pragma once

namespace engine {

// Which way an arc bends, seen from above with +Z ahead: left towards -X, right towards +X.
enum class Turn { Left, Right };

}  // namespace engine

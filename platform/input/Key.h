#pragma once

namespace engine {

// The keys the game listens to. The window maps its key codes onto these; anything else is not
// passed on.
enum class Key { Left, Right, A, D, Enter, Space, Escape, Count };

}  // namespace engine

#pragma once

namespace engine {

// Horizontal alignment of a text inside its rectangle; vertically a text is always centred.
enum class TextAlignment { Left, Center, Right };

}  // namespace engine

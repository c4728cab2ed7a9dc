#pragma once
#include <string>

namespace app {

// What the user typed, made safe to show inside a one-line message: control characters (a
// newline, an escape sequence) would break the line or the terminal, so each becomes '?'.
inline std::string PrintableText(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return text;
}

}  // namespace app

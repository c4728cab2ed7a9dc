#pragma once
#include <string>
#include <string_view>

namespace engine {

// Text as a JSON string literal, quotes included: quote, backslash and control characters
// escaped; UTF-8 kept as it is, and bytes that are not valid UTF-8 replaced by U+FFFD, so the
// line stays valid JSON whatever the text held.
std::string JsonQuote(std::string_view text);

}  // namespace engine

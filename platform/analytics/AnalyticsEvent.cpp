/*
 * Builds the record line by hand; an unset level leaves its key out altogether.
 */
#include "platform/analytics/AnalyticsEvent.h"

#include "platform/analytics/JsonQuote.h"

namespace engine {

std::string AnalyticsEvent::JsonLine() const {
  std::string line = "{\"event\":" + JsonQuote(name);
  if (level) line += ",\"level\":" + JsonQuote(*level);
  line += '}';
  return line;
}

}  // namespace engine

#include "platform/path/EndOfPathInstruction.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// d modulo period, in [0, period), for negative d too. Double, so a distance a little below a
// multiple of the period does not round up to the period itself.
double Wrap(double d, double period) {
  double r = d - period * std::floor(d / period);
  if (r >= period || r < 0.0) r = 0.0;
  return r;
}

}  // namespace

float ApplyEndOfPath(float distance, float length, EndOfPathInstruction rule) {
  if (!(length > 0.0f) || std::isnan(distance)) return 0.0f;
  const double d = distance;
  const double len = length;
  switch (rule) {
    case EndOfPathInstruction::Loop: {
      if (std::isinf(d)) return 0.0f;
      return static_cast<float>(Wrap(d, len));
    }
    case EndOfPathInstruction::Reverse: {
      if (std::isinf(d)) return 0.0f;
      const double r = Wrap(d, 2.0 * len);
      return static_cast<float>(r <= len ? r : 2.0 * len - r);
    }
    case EndOfPathInstruction::Stop:
      break;
  }
  return std::clamp(distance, 0.0f, length);
}

}  // namespace engine

/*
 * Registers a source that reads the process-wide physics counters each time it is called, so the
 * figures are those of that moment, not of registration.
 */
#include "platform/physics/detail/PhysicsDiagnostics.h"

#include "platform/core/Diagnostics.h"
#include "platform/physics/detail/Counters.h"

namespace engine {

void PhysicsDiagnostics::Register() {
  Diagnostics::AddSource("physics", [] {
    namespace counters = physics_detail::counters;
    return std::vector<DiagnosticCounter>{
        {"physics worlds", static_cast<int64_t>(counters::worlds)},
        {"physics bodies", static_cast<int64_t>(counters::rigidBodies)},
        {"physics collision objects", static_cast<int64_t>(counters::bulletObjects)},
    };
  });
}

}  // namespace engine

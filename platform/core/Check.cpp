/*
 * Ends the process on a failed check; abort runs no destructors, so the log is flushed first.
 */
#include "platform/core/Check.h"

#include <cstdlib>

#include "platform/core/Log.h"

namespace engine {

void CheckFailed(const char* condition, const char* why, const char* file, int line) {
  LogError("check failed: {} ({}) at {}:{}", why, condition, file, line);
  Logger()->flush();
  std::abort();
}

}  // namespace engine

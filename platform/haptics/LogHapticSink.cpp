/*
 * Plays a preset by writing its number to the debug log.
 */
#include "platform/haptics/LogHapticSink.h"

#include "platform/core/Log.h"

namespace engine {

void LogHapticSink::Play(int preset) { LogDebug("haptic preset {}", preset); }

}  // namespace engine

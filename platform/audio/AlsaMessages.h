#pragma once

namespace engine {

// ALSA, which SDL uses on Linux, prints a screenful of its own errors to standard error when
// there is no sound card, around our one "playing silent" line. This sends those messages to
// the debug log instead. It finds ALSA at run time, as SDL itself does, and does nothing where
// there is no ALSA. Safe to call more than once.
void SendAlsaMessagesToDebugLog();

}  // namespace engine

#include "platform/audio/AlsaMessages.h"

#include <cstdarg>
#include <cstdio>

#include "platform/core/Log.h"

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace engine {

#if defined(__linux__)
namespace {

// ALSA's error-handler type (alsa/error.h), declared here so no ALSA header is needed.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void ToDebugLog(const char* file, int line, const char* /*function*/, int /*err*/, const char* fmt, ...) {
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  LogDebug("alsa: {}:{}: {}", file ? file : "?", line, text);
}

}  // namespace

void SendAlsaMessagesToDebugLog() {
  static bool done = false;
  if (done) return;
  done = true;
  // The library stays loaded for the process's life: SDL opens the same one, and the handler
  // must outlive every call into it.
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!alsa) return;
  if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&ToDebugLog);
}

#else

void SendAlsaMessagesToDebugLog() {}

#endif

}  // namespace engine

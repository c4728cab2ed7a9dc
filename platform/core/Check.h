#pragma once
// ENGINE_CHECK(cond, "why") stops a debug build at the first misuse of the engine, such as
// reading through an empty reference: it logs the condition, the reason and the place, and
// aborts, so the fault shows where it happens instead of as a crash further on. A release build
// drops the check and never evaluates the condition, so the condition must have no side effects.

namespace engine {

// Logs "check failed" with the condition, the reason and the place, flushes the log and aborts.
[[noreturn]] void CheckFailed(const char* condition, const char* why, const char* file, int line);

}  // namespace engine

#ifdef NDEBUG
#define ENGINE_CHECK(cond, why) static_cast<void>(sizeof((cond) ? 1 : 0))
#else
#define ENGINE_CHECK(cond, why) ((cond) ? static_cast<void>(0) : ::engine::CheckFailed(#cond, why, __FILE__, __LINE__))
#endif

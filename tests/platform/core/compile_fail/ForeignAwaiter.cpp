// Must not compile: a sequence may only wait through WaitSeconds() and NextFrame(), whose
// awaiters are trivially destructible (g++ 12 destroys a braced awaiter temporary twice).
#include <coroutine>

#include "platform/core/Sequence.h"

engine::Sequence WaitsOnSomethingElse() { co_await std::suspend_always{}; }

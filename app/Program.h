#pragma once
#include "app/Options.h"

namespace app {

// Sets up the data folder, the store, the log and the engine, then plays: returns the exit
// status (0 a normal end, 1 a runtime failure, 2 a usage or data-folder error).
int RunProgram(const Options& options);

}  // namespace app

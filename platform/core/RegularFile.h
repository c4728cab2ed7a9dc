#pragma once
// Files the game keeps in its data folder are regular files. Something else standing at one of
// those names (a FIFO, a device, a folder) must not be opened as if it were one: opening a FIFO
// waits for a peer that never comes, so start-up would hang. These look before they open.
#include <string>

namespace engine {

// What stands at the path when it is not a regular file ("a FIFO", "a folder", ...), or empty
// when a regular file is there or nothing is (a link counts as what it points to). A path that
// cannot be looked at (no permission) gives empty too: opening it then says why.
std::string NotRegularFile(const std::string& path);

// The same, phrased for a message: "it is a FIFO, not a regular file" ("Is a directory" for a
// folder, as the system says it).
std::string NotRegularFileReason(const std::string& what);

// open(2) that never blocks on a special file and gives only regular files: the descriptor
// (close-on-exec, blocking again) or -1 with the reason in `error`.
int OpenRegularFile(const std::string& path, int flags, std::string& error);

}  // namespace engine

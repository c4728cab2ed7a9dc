#pragma once
#include <cstddef>
#include <string>

namespace engine {

// Writes `size` bytes to `path`, checking every write and the close. False, with one line in
// *error, when any of it failed.
//
// A regular file (or a name not taken yet) is written to a fresh file beside it and renamed over
// it at the end, so a failed write (a full disk) leaves the old file as it was and no half
// file; only that fresh file, made by this call, is ever removed. Anything else (a device such
// as /dev/stdout, a pipe) is written straight to, and never removed or replaced: the game may
// run as root, and a device node is not ours to unlink.
bool WriteWholeFile(const std::string& path, const void* data, size_t size, std::string* error);

}  // namespace engine

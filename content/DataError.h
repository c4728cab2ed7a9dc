#pragma once
// A fault in one of the game's data files, pointed at the line that holds it.
#include <string>
#include <vector>

namespace content {

struct DataError {
  std::string file;
  int line = 0;
  std::string field;  // the line's first word, or what the fault is about ("file", a level's name)
  std::string message;

  // "FILE:LINE: field: message", the way compilers and editors point at a line.
  std::string ToString() const;
};

}  // namespace content

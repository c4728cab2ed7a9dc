#pragma once
// The plain line format of the game's data files: one entry a line, words separated by blanks,
// "#" to the end of the line a comment, blank lines ignored.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/DataError.h"

namespace content {

struct DataLine {
  int number = 0;  // from 1
  std::string text;  // without its comment and its line ending
  std::vector<std::string> words;
};

struct DataLines {
  std::vector<DataLine> lines;  // the lines that hold something
  std::vector<DataError> errors;  // the file could not be read
};

// Reads a whole file. A file that cannot be opened, or that holds a NUL byte (not a text
// file), gives one error and no lines.
DataLines ReadDataLines(const std::filesystem::path& file);

// A word as it may be shown inside a one-line message: in quotes, control characters as '?'.
std::string Quoted(std::string_view word);

// A finite decimal number, the whole word ("1.5", "-3", "2e1"), or nothing.
std::optional<float> ParseNumber(std::string_view word);
// A whole number of digits only, or nothing.
std::optional<int> ParseWholeNumber(std::string_view word);

}  // namespace content

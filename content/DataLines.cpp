/*
 * Turns a data file into numbered lines of words, and single words into checked values. The whole
 * file is read first, so a fault in reading it yields one error and no lines. The parsers give
 * nothing for a malformed word, leaving the caller to report it, with Quoted making the word fit
 * to print.
 */
#include "content/DataLines.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace content {

DataLines ReadDataLines(const std::filesystem::path& file) {
  DataLines out;
  std::error_code ec;
  // Checked before opening, since some platforms open a folder as a stream without failing.
  if (std::filesystem::is_directory(file, ec)) {
    out.errors.push_back({file.string(), 1, "file", "is a folder, not a file"});
    return out;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    out.errors.push_back({file.string(), 1, "file", std::string("cannot be read: ") + std::strerror(errno)});
    return out;
  }
  std::stringstream whole;
  whole << in.rdbuf();
  const std::string text = whole.str();
  if (text.find('\0') != std::string::npos) {
    out.errors.push_back({file.string(), 1, "file", "is not a text file"});
    return out;
  }
  std::istringstream lines(text);
  std::string line;
  // Blank and comment lines are counted too, so numbers match the file.
  for (int number = 1; std::getline(lines, line); ++number) {
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    DataLine entry{number, line, {}};
    std::istringstream words(line);
    for (std::string w; words >> w;) entry.words.push_back(w);
    if (!entry.words.empty()) out.lines.push_back(std::move(entry));
  }
  return out;
}

std::string Quoted(std::string_view word) {
  std::string out = "\"";
  // Without the cast, UTF-8 bytes could be negative chars and turn into '?'.
  for (char c : word) out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
  return out + "\"";
}

std::optional<float> ParseNumber(std::string_view word) {
  if (!word.empty() && word.front() == '+') return std::nullopt;
  float value = 0.0f;
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, value);
  // from_chars stops at the first character it can't use, so "1.5x" fails on ptr; it accepts "inf"
  // and "nan", which isfinite turns away.
  if (word.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int> ParseWholeNumber(std::string_view word) {
  // from_chars would take "-3", so the first character must be a digit; 2147483648 then fails as
  // out of range for a 32-bit int.
  if (word.empty() || word.front() < '0' || word.front() > '9') return std::nullopt;
  int value = 0;
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace content

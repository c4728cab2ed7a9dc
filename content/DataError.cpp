/*
 * Joins a fault's parts into one line, such as "levels.txt:12: speed: message".
 */
#include "content/DataError.h"

namespace content {

std::string DataError::ToString() const { return file + ":" + std::to_string(line) + ": " + field + ": " + message; }

}  // namespace content

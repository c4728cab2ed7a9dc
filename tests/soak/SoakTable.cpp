/*
 * Builds the table in two passes, because column widths depend on all the text. Format first turns
 * the snapshots into rows of strings, then measures header and rows together, and finally pads
 * each row into a line. Counter rows show an absolute change, memory rows a percentage, and the
 * time rows none.
 */
#include "tests/soak/SoakTable.h"

#include <algorithm>
#include <cstdio>

namespace soak {
namespace {

// One table line before padding, with one cell per column in column order.
struct Row {
  std::string name;
  std::vector<std::string> cells;
  std::string change;
};

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", s);
  return text;
}

// Only a rise needs its sign added, as to_string already writes the minus: 7 gives "+7", -7 gives
// "-7" and 0 gives "0".
std::string Signed(int64_t d) { return d > 0 ? "+" + std::to_string(d) : std::to_string(d); }

// From 2000 to 2100 gives "+5.0 %". A starting value of zero or less has no meaningful ratio and
// leaves the text empty.
std::string Percent(int64_t from, int64_t to) {
  if (from <= 0) return "";
  char text[32];
  std::snprintf(text, sizeof text, "%+.1f %%", 100.0 * static_cast<double>(to - from) / static_cast<double>(from));
  return text;
}

// Text already as wide as asked comes back whole, never cut; "42" at width 5 and right aligned
// gets three spaces in front.
std::string Pad(const std::string& s, size_t width, bool right) {
  if (s.size() >= width) return s;
  const std::string fill(width - s.size(), ' ');
  return right ? fill + s : s + fill;
}

}  // namespace

std::string SoakTable::Format(const std::vector<Column>& columns) {
  // front() and back() below need at least one column.
  if (columns.empty()) return "";
  // Counter names in the order the first column has them, then any that only later ones have.
  std::vector<std::string> names;
  for (const Column& c : columns)
    for (const engine::DiagnosticCounter& counter : c.snapshot.counters)
      if (std::find(names.begin(), names.end(), counter.name) == names.end()) names.push_back(counter.name);

  std::vector<Row> rows;
  const LoadSnapshot& first = columns.front().snapshot;
  const LoadSnapshot& last = columns.back().snapshot;
  for (const std::string& name : names) {
    // A counter missing from a column reads as 0, so one that appears only in the last column with
    // 7 shows "+7".
    Row row{name, {}, Signed(last.Value(name) - first.Value(name))};
    for (const Column& c : columns) row.cells.push_back(std::to_string(c.snapshot.Value(name)));
    rows.push_back(row);
  }
  Row memory{"peak memory (KiB)", {}, ""};
  for (const Column& c : columns)
    memory.cells.push_back(c.snapshot.peakMemoryKiB ? std::to_string(*c.snapshot.peakMemoryKiB) : "?");
  // An unreadable peak at either end leaves the change blank, while its cell shows "?".
  if (first.peakMemoryKiB && last.peakMemoryKiB) memory.change = Percent(*first.peakMemoryKiB, *last.peakMemoryKiB);
  rows.push_back(memory);
  Row heap{"heap in use (KiB)", {}, Percent(first.heapInUseKiB, last.heapInUseKiB)};
  for (const Column& c : columns) heap.cells.push_back(std::to_string(c.snapshot.heapInUseKiB));
  rows.push_back(heap);
  Row game{"game time (s)", {}, ""};
  Row wall{"wall time (s)", {}, ""};
  for (const Column& c : columns) {
    game.cells.push_back(Seconds(c.snapshot.gameTime));
    wall.cells.push_back(Seconds(c.snapshot.wallTime));
  }
  rows.push_back(game);
  rows.push_back(wall);

  Row header{"", {}, "change"};
  for (const Column& c : columns) header.cells.push_back(c.title);
  size_t nameWidth = 0, changeWidth = header.change.size();
  // Every row, header included, has exactly one cell per column, which keeps widths[i] in range.
  std::vector<size_t> widths(columns.size(), 0);
  auto measure = [&](const Row& r) {
    nameWidth = std::max(nameWidth, r.name.size());
    changeWidth = std::max(changeWidth, r.change.size());
    for (size_t i = 0; i < r.cells.size(); ++i) widths[i] = std::max(widths[i], r.cells[i].size());
  };
  measure(header);
  for (const Row& r : rows) measure(r);

  auto line = [&](const Row& r) {
    std::string out = Pad(r.name, nameWidth, false);
    for (size_t i = 0; i < r.cells.size(); ++i) out += "  " + Pad(r.cells[i], widths[i], true);
    // A blank change is padded too, and the loop below then strips the trailing spaces.
    out += "  " + Pad(r.change, changeWidth, true);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out + "\n";
  };
  std::string out = line(header);
  for (const Row& r : rows) out += line(r);
  return out;
}

}  // namespace soak

#pragma once
#include <optional>
#include <string>

#include "app/RaceRecord.h"

// The lines a headless run prints on standard output: plain text (C locale, one decimal) or
// JSON lines, never a wall-clock figure, so two runs of one seed print the same bytes.
namespace app {

std::string RaceLine(const RaceRecord& race, bool json);
std::string ChestLine(const ChestRecord& room, bool json);
std::string SummaryLine(const RunTotals& totals, const std::optional<StopPoint>& stop, bool json);

// A number with one decimal, whatever the locale.
std::string OneDecimal(double value);

}  // namespace app

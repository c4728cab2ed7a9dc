/*
 * Formats a race record, a chest room record or the run's totals as one line without a line end,
 * either as JSON or as plain text. The line functions share small helpers for signs, quoting and
 * decimals and keep no state, so they can be called in any order. JSON keeps amounts as bare
 * numbers, while plain text signs the banked ones.
 */
#include "app/RaceReport.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "game/screens/HUDPanel.h"

namespace app {
namespace {

// Zero counts as a gain: 0 reads "+0", 25 reads "+25" and -25 reads "-25".
std::string Signed(long long value) { return (value < 0 ? "-" : "+") + std::to_string(value < 0 ? -value : value); }

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (const char ch : text) {
    // Where char is signed, bytes of 0x80 and up would be negative and be escaped as control
    // characters; as unsigned they pass through unchanged.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

const char* Bool(bool b) { return b ? "true" : "false"; }

}  // namespace

std::string OneDecimal(double value) {
  // JSON has no form for infinity or not-a-number, so both print as zero.
  if (!std::isfinite(value)) return "0.0";
  // Halves go away from zero: 0.25 becomes 2.5, then 3, then 0.3.
  const double rounded = std::round(value * 10.0) / 10.0;
  char buffer[64];
  // -0.04 rounds to negative zero, which would print as "-0.0"; the comparison swaps in a plain
  // 0.0.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded == 0.0 ? 0.0 : rounded,
                                    std::chars_format::fixed, 1);
  return std::string(buffer, result.ptr);
}

std::string RaceLine(const RaceRecord& r, bool json) {
  const char* outcome = r.completed ? "completed" : "gameover";
  if (json) {
    // All fields are written whatever the outcome. The template name is the one free text, hence
    // the one that needs escaping.
    return "{\"race\":" + std::to_string(r.race) + ",\"level\":" + std::to_string(r.level) +
           ",\"template\":" + JsonString(r.templateName) + ",\"bonus\":" + Bool(r.bonus) + ",\"outcome\":\"" +
           outcome + "\",\"place\":" + std::to_string(r.place) + ",\"coins\":" + std::to_string(r.coins) +
           ",\"multiplier\":" + std::to_string(r.multiplier) + ",\"banked\":" + std::to_string(r.banked) +
           ",\"time\":" + OneDecimal(r.time) + "}";
  }
  std::string line = "race " + std::to_string(r.race) + "  level " + std::to_string(r.level) + "  \"" +
                     r.templateName + "\"  ";
  if (r.bonus) line += "bonus  ";
  // With 20 coins, multiplier 3 and 60 banked, a completed race reads "coins 20 x3 +60"; a game
  // over reads "coins 20 lost".
  line += std::string(outcome) + "  " + game::HUDPanel::PlacementText(r.place) + "  coins " + std::to_string(r.coins);
  if (r.completed)
    line += " x" + std::to_string(r.multiplier) + " " + Signed(r.banked);
  else
    line += " lost";
  return line + "  " + OneDecimal(r.time) + " s";
}

std::string ChestLine(const ChestRecord& c, bool json) {
  if (json) {
    std::string prizes;
    // A comma goes before each prize but the first, so a room without prizes gives an empty array.
    for (size_t i = 0; i < c.prizes.size(); ++i) prizes += (i ? "," : "") + std::to_string(c.prizes[i]);
    return "{\"chest\":" + std::to_string(c.room) + ",\"prizes\":[" + prizes +
           "],\"best\":" + (c.best ? std::to_string(*c.best) : "null") +
           ",\"keys_bought\":" + std::to_string(c.keysBought) + ",\"spent\":" + std::to_string(c.spent) +
           ",\"banked\":" + std::to_string(c.banked) + "}";
  }
  // Prizes 10 and 25, a best of 100 and one key set for 50 read "chest  prizes 10 25 best 100
  // keys bought 1 -50  +85". The room number appears only in JSON.
  std::string line = "chest  prizes";
  for (int p : c.prizes) line += " " + std::to_string(p);
  if (c.best) line += " best " + std::to_string(*c.best);
  return line + "  keys bought " + std::to_string(c.keysBought) + " -" + std::to_string(c.spent) + "  " +
         Signed(c.banked);
}

std::string SummaryLine(const RunTotals& t, const std::optional<StopPoint>& stop, bool json) {
  if (json) {
    std::string line = "{\"summary\":true,\"races\":" + std::to_string(t.races) +
                       ",\"completed\":" + std::to_string(t.completed) + ",\"gameover\":" + std::to_string(t.gameOver) +
                       ",\"bonus\":" + std::to_string(t.bonus) + ",\"chests\":" + std::to_string(t.chestRooms) +
                       ",\"banked\":" + std::to_string(t.banked) + ",\"time\":" + OneDecimal(t.time);
    // The object is still open here, so the stop's keys can follow; without a stop they are
    // absent.
    if (stop)
      line += ",\"stopped_after\":" + std::to_string(stop->frames) + ",\"state\":" + JsonString(stop->state) +
              ",\"stopped_level\":" + std::to_string(stop->level);
    return line + "}";
  }
  std::string line = "summary  races " + std::to_string(t.races) + "  completed " + std::to_string(t.completed) +
                     "  gameover " + std::to_string(t.gameOver) + "  bonus " + std::to_string(t.bonus) + "  chests " +
                     std::to_string(t.chestRooms) + "  coins " + Signed(t.banked) + "  " + OneDecimal(t.time) + " s";
  if (stop)
    line += "  stopped after " + std::to_string(stop->frames) + " frames, state " + stop->state + ", level " +
            std::to_string(stop->level);
  return line;
}

}  // namespace app

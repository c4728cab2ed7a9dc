// The lines a headless run prints: the exact text a script reads, and its JSON twin.
#include <gtest/gtest.h>

#include <clocale>

#include "app/RaceRecorder.h"
#include "app/RaceReport.h"

namespace {

// Lets each table row build its record in one call. Level, place, coins and multiplier are all
// plain ints, so swapped arguments still compile and show up only as wrong text.
app::RaceRecord Race(int race, int level, const char* name, bool bonus, bool completed, int place, int coins,
                     int multiplier, long long banked, double time) {
  app::RaceRecord r;
  r.race = race;
  r.level = level;
  r.templateName = name;
  r.bonus = bonus;
  r.completed = completed;
  r.place = place;
  r.coins = coins;
  r.multiplier = multiplier;
  r.banked = banked;
  r.time = time;
  return r;
}

}  // namespace

TEST(RaceReport, RaceLinesInTextAndJson) {
  struct Case {
    app::RaceRecord race;
    const char* text;
    const char* json;
  };
  // The first row banks 12 x 3 = 36 and rounds 41.26 to 41.3. A game over prints "lost" in the
  // text, while the JSON keeps multiplier 1 and banked 0. The quotes in the last name stay bare in
  // the text but are escaped in the JSON, which must remain parseable.
  const Case cases[] = {
      {Race(3, 4, "hills", true, true, 1, 12, 3, 36, 41.26),
       "race 3  level 4  \"hills\"  bonus  completed  1st  coins 12 x3 +36  41.3 s",
       "{\"race\":3,\"level\":4,\"template\":\"hills\",\"bonus\":true,\"outcome\":\"completed\",\"place\":1,"
       "\"coins\":12,\"multiplier\":3,\"banked\":36,\"time\":41.3}"},
      {Race(4, 4, "ramps", false, false, 4, 5, 1, 0, 22.0),
       "race 4  level 4  \"ramps\"  gameover  4th  coins 5 lost  22.0 s",
       "{\"race\":4,\"level\":4,\"template\":\"ramps\",\"bonus\":false,\"outcome\":\"gameover\",\"place\":4,"
       "\"coins\":5,\"multiplier\":1,\"banked\":0,\"time\":22.0}"},
      {Race(12, 9, "say \"hi\"", false, true, 22, 0, 1, 0, 0.04),
       "race 12  level 9  \"say \"hi\"\"  completed  22th  coins 0 x1 +0  0.0 s",
       "{\"race\":12,\"level\":9,\"template\":\"say \\\"hi\\\"\",\"bonus\":false,\"outcome\":\"completed\","
       "\"place\":22,\"coins\":0,\"multiplier\":1,\"banked\":0,\"time\":0.0}"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::RaceLine(c.race, false), c.text);
    EXPECT_EQ(app::RaceLine(c.race, true), c.json);
  }
}

TEST(RaceReport, ChestAndSummaryLines) {
  app::ChestRecord room;
  room.room = 1;
  room.prizes = {120, 85, 40, 60, 95};
  room.best = 300;
  room.keysBought = 1;
  room.spent = 100;
  // Prizes of 400 plus the best 300, less 100 spent, make 600.
  room.banked = 600;
  EXPECT_EQ(app::ChestLine(room, false), "chest  prizes 120 85 40 60 95 best 300  keys bought 1 -100  +600");
  EXPECT_EQ(app::ChestLine(room, true),
            "{\"chest\":1,\"prizes\":[120,85,40,60,95],\"best\":300,\"keys_bought\":1,\"spent\":100,\"banked\":600}");
  // No best prize is set here: the text leaves the word out and the JSON writes null. 20 - 150 =
  // -130, so a room can cost more than it gives.
  app::ChestRecord unlucky;
  unlucky.room = 2;
  unlucky.prizes = {20};
  unlucky.keysBought = 1;
  unlucky.spent = 150;
  unlucky.banked = -130;
  EXPECT_EQ(app::ChestLine(unlucky, false), "chest  prizes 20  keys bought 1 -150  -130");
  EXPECT_EQ(app::ChestLine(unlucky, true),
            "{\"chest\":2,\"prizes\":[20],\"best\":null,\"keys_bought\":1,\"spent\":150,\"banked\":-130}");

  app::RunTotals totals{5, 4, 1, 1, 1, 736, 215.34};
  EXPECT_EQ(app::SummaryLine(totals, std::nullopt, false),
            "summary  races 5  completed 4  gameover 1  bonus 1  chests 1  coins +736  215.3 s");
  // With a stop point the same totals gain a tail; the JSON names its level stopped_level.
  const app::StopPoint stop{3000, "Play", 2};
  EXPECT_EQ(app::SummaryLine(totals, stop, false),
            "summary  races 5  completed 4  gameover 1  bonus 1  chests 1  coins +736  215.3 s  stopped after 3000 "
            "frames, state Play, level 2");
  EXPECT_EQ(app::SummaryLine(totals, stop, true),
            "{\"summary\":true,\"races\":5,\"completed\":4,\"gameover\":1,\"bonus\":1,\"chests\":1,\"banked\":736,"
            "\"time\":215.3,\"stopped_after\":3000,\"state\":\"Play\",\"stopped_level\":2}");
}

TEST(RaceReport, OneDecimalWhateverTheLocale) {
  // A locale with a decimal comma, when the machine has one; the figures must not follow it.
  const bool comma = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8");
  struct Case {
    double value;
    const char* text;
  };
  // -0.04 loses its sign when it rounds to zero, 299.96 carries into 300.0, and -2.25, a tie that
  // binary holds exactly, goes away from zero to -2.3, where rounding half to even would give
  // -2.2.
  for (const Case c : {Case{41.26, "41.3"}, Case{-0.04, "0.0"}, Case{0.0, "0.0"}, Case{299.96, "300.0"},
                       Case{1234567.0, "1234567.0"}, Case{-2.25, "-2.3"}})
    EXPECT_EQ(app::OneDecimal(c.value), c.text) << c.value << (comma ? " (decimal-comma locale)" : "");
  // The locale belongs to the whole process, so it goes back to C for the tests that run after
  // this one.
  std::setlocale(LC_ALL, "C");
}

TEST(RaceReport, TemplateLabels) {
  struct Case {
    const char* name;
    const char* label;
  };
  // A leading "Level" or "Bonus" is dropped and the rest lowercased; a lowercase "level" goes too.
  // With nothing after the prefix, "Level " keeps it, trailing space included, so the label is not
  // empty.
  for (const Case c : {Case{"Level Hills", "hills"}, Case{"Bonus Gold", "gold"}, Case{"Ramps", "ramps"},
                       Case{"Level ", "level "}, Case{"level Two Bends", "two bends"}})
    EXPECT_EQ(app::RaceRecorder::TemplateLabel(c.name), c.label) << c.name;
}

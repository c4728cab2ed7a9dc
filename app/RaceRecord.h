#pragma once
#include <optional>
#include <string>
#include <vector>

// What a headless run reports: one record per race and per chest room, and the run's totals.
namespace app {

struct RaceRecord {
  int race = 0;               // 1 for the run's first race
  int level = 1;              // the level number the race was played under
  std::string templateName;   // the level template, e.g. "hills"
  bool bonus = false;
  bool completed = false;     // else game over
  int place = 0;              // the last placement the HUD showed (0 before any ranking)
  int coins = 0;              // road coins of the race
  int multiplier = 1;         // the placement's banking multiplier
  long long banked = 0;       // what the race added to the stored total (0 for a game over)
  double time = 0.0;          // game seconds from the start ("GO!") to the end of the race
};

struct ChestRecord {
  int room = 0;               // 1 for the run's first chest room
  std::vector<int> prizes;    // coin prizes, in the order they were banked
  std::optional<int> best;    // the best prize, when it was found
  int keysBought = 0;         // fresh sets of keys bought
  long long spent = 0;        // coins paid for them
  long long banked = 0;       // the room's net change of the stored total
};

struct RunTotals {
  int races = 0;
  int completed = 0;
  int gameOver = 0;
  int bonus = 0;
  int chestRooms = 0;
  long long banked = 0;  // net change of the stored total over the run
  double time = 0.0;     // game seconds of the run
};

// How the run ended when --frames stopped it.
struct StopPoint {
  long long frames = 0;
  std::string state;
  int level = 1;
};

}  // namespace app

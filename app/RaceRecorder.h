#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/EdgeStats.h"
#include "app/PlayerSight.h"
#include "app/RaceRecord.h"
#include "platform/core/Ref.h"

namespace game {
class Distance;
class GameManager;
}

namespace app {

// Watches the game after each frame and writes down each race and chest room as a player
// would see them: the level and template when "GO!" starts the race, the outcome when it ends,
// the placement and coins the screens show, and what reached the stored total. A record is
// complete when its scene has been replaced by the next load, so whatever it banked is stored.
//
// It also counts a race's overtakes: each time the ranking finds the player and a rival the
// other way round from its tick before (the player passed the rival, or the rival the player).
// They are a tuning figure, not part of the race line: with `logOvertakes` each race's count is
// an info line ("race 3 overtakes 2", standard error and the log), else a debug line. The edge
// figures of EdgeStats go the same way ("race 3 longest hang 0.12 s", "race 3 edge jumps 0").
// With `logOvertakes` it also looks at how well each race showed the player's runner (see
// PlayerSight): "race 3 player visible 98.5 %" and "race 3 player size 14.2 %".
class RaceRecorder {
 public:
  using Record = std::variant<RaceRecord, ChestRecord>;

  explicit RaceRecorder(bool logOvertakes = false) : logOvertakes_(logOvertakes) {}

  // Call once after every frame.
  void AfterFrame();
  // The records completed since the last call, in order (a race before its chest room).
  std::vector<Record> TakeFinished();

  // Game seconds since the current scene was loaded: a race never needs 300.
  double SceneAge() const;
  // The race under way, when one has started in this scene.
  bool RaceUnderWay() const { return race_.started && !race_.ended; }
  int RacesFinished() const { return racesFinished_; }

  // The level template's label: the instantiated template's name, lower case, without a
  // leading "Level " or "Bonus " ("Level Hills" reads "hills").
  static std::string TemplateLabel(const std::string& objectName);

  // One ranking's look at the race: `sides` holds, per rival, +1 ahead of the player, -1 behind,
  // 0 not known yet; each rival's side is updated from the ranking's distances and the number of
  // rivals that changed sides is returned. A rival level with the player keeps its side (the
  // ranking breaks no ties, so a tie is no pass), and a first known side is no pass either.
  static int CountPassings(std::vector<int>& sides, float player, const std::vector<float>& rivals);

 private:
  struct Race {
    bool started = false;
    bool ended = false;
    RaceRecord record;
    double startedAt = 0.0;
    long long totalAtStart = 0;
    // The runners' trackers as the race began, in a fixed order of our own (the ranking
    // re-sorts the game manager's list), and each rival's side of the player.
    engine::Ref<game::Distance> player;
    std::vector<engine::Ref<game::Distance>> rivals;
    std::vector<int> sides;
    int overtakes = 0;
    PlayerSight sight;  // looked at only for the --stats figures
  };
  struct Room {
    bool opened = false;
    ChestRecord record;
    long long totalAtOpen = 0;
    int lastKeyCount = 0;
    int keyPrice = 0;
    std::vector<bool> counted;  // per chest: its prize is in the record
  };

  void SceneReplaced(long long storedTotal);
  void Watch(game::GameManager& gm);
  void WatchRoom(game::GameManager& gm);
  void WatchRanking();

  bool logOvertakes_ = false;
  engine::Ref<game::GameManager> scene_;
  bool sceneSeen_ = false;
  uint64_t loadsSeen_ = 0;
  double sceneLoadedAt_ = 0.0;
  Race race_;
  Room room_;
  int racesFinished_ = 0;
  int roomsFinished_ = 0;
  EdgeStats edges_;
  std::vector<Record> finished_;
};

}  // namespace app

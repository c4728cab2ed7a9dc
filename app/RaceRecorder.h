#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/RaceRecord.h"
#include "platform/core/Ref.h"

namespace game {
class GameManager;
}

namespace app {

// Watches the game after each frame and writes down each race and chest room as a player
// would see them: the level and template when "GO!" starts the race, the outcome when it ends,
// the placement and coins the screens show, and what reached the stored total. A record is
// complete when its scene has been replaced by the next load, so whatever it banked is stored.
class RaceRecorder {
 public:
  using Record = std::variant<RaceRecord, ChestRecord>;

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

 private:
  struct Race {
    bool started = false;
    bool ended = false;
    RaceRecord record;
    double startedAt = 0.0;
    long long totalAtStart = 0;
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

  engine::Ref<game::GameManager> scene_;
  bool sceneSeen_ = false;
  uint64_t loadsSeen_ = 0;
  double sceneLoadedAt_ = 0.0;
  Race race_;
  Room room_;
  int racesFinished_ = 0;
  int roomsFinished_ = 0;
  std::vector<Record> finished_;
};

}  // namespace app

/*
 * Follows the game by polling it after each frame, with a change of game manager marking a new
 * scene. Watch fills in the current race from its first frame in Play, and once that race has
 * ended it also follows the chest room. Banked amounts are differences between coin totals, so
 * records are closed only when the next manager appears, then wait in a queue until TakeFinished
 * empties it.
 */
#include "app/RaceRecorder.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "game/course/Distance.h"
#include "game/flow/CoinManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PanelManager.h"
#include "game/progress/StoreKeys.h"
#include "game/rewards/ChestPanel.h"
#include "game/rewards/ChestUI.h"
#include "game/rewards/Prize.h"
#include "game/screens/HUDPanel.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"

namespace app {
namespace {

double Now() { return engine::Engine::Get().GetTime().FrameTime(); }

// The number at the start of a placement text ("2nd" is 2); 0 when there is none.
int PlaceOf(const std::string& text) {
  int place = 0;
  // Parsing stops at the first character that is not a digit and leaves place untouched when no
  // number leads the text.
  std::from_chars(text.data(), text.data() + text.size(), place);
  return place;
}

}  // namespace

std::string RaceRecorder::TemplateLabel(const std::string& objectName) {
  std::string label = objectName;
  std::transform(label.begin(), label.end(), label.begin(), [](unsigned char c) { return std::tolower(c); });
  // One prefix at most is cut, and a name that is nothing but the prefix stays whole, so this
  // never turns a name into an empty label.
  for (const std::string prefix : {"level ", "bonus "})
    if (label.size() > prefix.size() && label.compare(0, prefix.size(), prefix) == 0) return label.substr(prefix.size());
  return label;
}

int RaceRecorder::CountPassings(std::vector<int>& sides, float player, const std::vector<float>& rivals) {
  // New slots start at 0 and known sides survive, so callers must pass the rivals in the same
  // order each time.
  sides.resize(rivals.size(), 0);
  int passings = 0;
  for (size_t i = 0; i < rivals.size(); ++i) {
    const int side = rivals[i] > player ? 1 : rivals[i] < player ? -1 : 0;
    if (side == 0) continue;
    // With a rival at 10 and the player at 8, then 10, then 12, the side goes 1, stays 1 through
    // the tie, then turns -1: one passing.
    if (sides[i] != 0 && sides[i] != side) ++passings;
    sides[i] = side;
  }
  return passings;
}

double RaceRecorder::SceneAge() const { return Now() - sceneLoadedAt_; }

std::vector<RaceRecorder::Record> RaceRecorder::TakeFinished() {
  std::vector<Record> out;
  out.swap(finished_);
  return out;
}

void RaceRecorder::AfterFrame() {
  const uint64_t loads = engine::SceneManager::Get().LoadCount();
  // Checked before the manager, so a load of the loading screen restarts the scene's age too.
  if (loads != loadsSeen_) {
    loadsSeen_ = loads;
    sceneLoadedAt_ = Now();
  }
  game::GameManager* gm = game::GameManager::Instance();
  if (!gm) return;  // the loading screen
  if (!scene_.Is(gm)) {
    // The old race and room must be closed before the resets below wipe them, and the edge figures
    // reported before edges_ is reset. The first scene has nothing to close.
    if (sceneSeen_) SceneReplaced(game::StoredCoins());
    scene_ = gm;
    sceneSeen_ = true;
    race_ = Race{};
    room_ = Room{};
    edges_.Reset();
  }
  Watch(*gm);
}

void RaceRecorder::Watch(game::GameManager& gm) {
  const bool playing = gm.CheckState(game::GameState::Play);
  // The started flag stays set until the next scene, so the level, the starting total and the
  // runners are captured once.
  if (!race_.started && playing) {
    race_.started = true;
    race_.startedAt = Now();
    race_.totalAtStart = gm.coinManager ? gm.coinManager->GetTotalCoin() : game::StoredCoins();
    RaceRecord& r = race_.record;
    if (game::LevelManager* levels = gm.levelManager.Get()) {
      r.level = levels->GetLevel();
      r.bonus = levels->IsBonusLevel();
      if (engine::GameObject* level = levels->currentLevel.Get()) r.templateName = TemplateLabel(level->Name());
    }
    for (const engine::Ref<game::Distance>& d : gm.distances)
      if (game::Distance* tracker = d.Get()) {
        if (tracker->isPlayer) race_.player = tracker;
        else race_.rivals.push_back(tracker);
      }
    edges_.Begin(gm);
  }
  if (!race_.started) return;
  WatchRanking();
  if (logOvertakes_ && playing && !race_.ended) race_.sight.Look(race_.player.Get(), race_.rivals);
  // The first frame out of Play settles outcome and time for good, and any state but Completed
  // counts as a game over. A start at 12.0 and an end at 47.5 give 35.5 seconds.
  if (!race_.ended && !playing) {
    race_.ended = true;
    race_.record.completed = gm.CheckState(game::GameState::Completed);
    race_.record.time = Now() - race_.startedAt;
  }
  // The last ranking comes half a second after the finish: keep what the screens show.
  RaceRecord& r = race_.record;
  if (game::CoinManager* coins = gm.coinManager.Get()) {
    r.coins = coins->LevelCoin();
    r.multiplier = coins->Multiplier();
  }
  // If a panel or its text is missing, the last place read stands; a text with no leading number
  // sets it to 0.
  if (game::PanelManager* panels = gm.panelManager.Get())
    if (engine::GameObject* hud = panels->hudPanel.Get())
      if (auto* h = hud->GetComponent<game::HUDPanel>())
        if (engine::Text* t = h->placementText.Get()) r.place = PlaceOf(t->text);
  if (race_.ended) WatchRoom(gm);
}

// The ranking writes every tracker's allDistance at its tick and nothing else does, so a look
// after every frame sees each tick once; between ticks nothing changes sides.
void RaceRecorder::WatchRanking() {
  const game::Distance* player = race_.player.Get();
  if (!player) return;
  std::vector<float> rivals;
  rivals.reserve(race_.rivals.size());
  for (const engine::Ref<game::Distance>& d : race_.rivals) {
    // A missing rival still fills its slot, which keeps the indexes in step with race_.sides.
    const game::Distance* rival = d.Get();
    rivals.push_back(rival ? rival->allDistance : player->allDistance);  // a tracker gone is a tie
  }
  race_.overtakes += CountPassings(race_.sides, player->allDistance, rivals);
}

void RaceRecorder::WatchRoom(game::GameManager& gm) {
  game::PanelManager* panels = gm.panelManager.Get();
  engine::GameObject* panel = panels ? panels->chestPanel.Get() : nullptr;
  if (!panel || !panel->ActiveInHierarchy()) return;
  auto* room = panel->GetComponent<game::ChestPanel>();
  if (!room) return;
  if (!room_.opened) {
    room_.opened = true;
    // This total divides the coins: what came before belongs to the race, what follows to the
    // room.
    room_.totalAtOpen = gm.coinManager ? gm.coinManager->GetTotalCoin() : game::StoredCoins();
    room_.lastKeyCount = room->KeyCount();
    room_.counted.assign(room->chests.size(), false);
  }
  room_.keyPrice = std::max(0, room->keyPrice);
  // Any rise counts as one set at the current price, so going from 0 to 3 adds one purchase, not
  // three. A fall only moves the baseline.
  if (room->KeyCount() > room_.lastKeyCount) {  // a fresh set of keys
    ++room_.record.keysBought;
    room_.record.spent += room_.keyPrice;
  }
  room_.lastKeyCount = room->KeyCount();
  for (size_t i = 0; i < room->chests.size() && i < room_.counted.size(); ++i) {
    const game::ChestUI* chest = room->chests[i].Get();
    // A chest not yet banked is looked at again next frame; a banked one is marked, so its prize
    // enters the record once.
    if (room_.counted[i] || !chest || !chest->IsBanked()) continue;
    room_.counted[i] = true;
    if (const game::Prize* prize = chest->GetPrize()) {
      if (prize->type == game::PrizeType::Best)
        room_.record.best = room_.record.best.value_or(0) + prize->coin;
      else
        room_.record.prizes.push_back(prize->coin);
    }
  }
}

void RaceRecorder::SceneReplaced(long long storedTotal) {
  // A race replaced before it ended leaves no record and takes no number.
  if (race_.ended) {
    RaceRecord r = race_.record;
    r.race = ++racesFinished_;
    // A completed race starting at 100 coins, with the room opening at 180 and 230 stored at the
    // end, banks 80, and the room banks 50.
    const long long after = room_.opened ? room_.totalAtOpen : storedTotal;
    r.banked = r.completed ? after - race_.totalAtStart : 0;
    finished_.emplace_back(r);
    if (logOvertakes_) {
      engine::LogInfo("race {} overtakes {}", r.race, race_.overtakes);
      engine::LogInfo("race {} player visible {:.1f} %", r.race, race_.sight.VisiblePercent());
      engine::LogInfo("race {} player size {:.1f} %", r.race, race_.sight.MedianHeightPercent());
    } else
      engine::LogDebug("race {} overtakes {}", r.race, race_.overtakes);
    edges_.Report(r.race, logOvertakes_);
  }
  if (room_.opened) {
    ChestRecord c = room_.record;
    c.room = ++roomsFinished_;
    c.banked = storedTotal - room_.totalAtOpen;
    finished_.emplace_back(c);
  }
}

}  // namespace app

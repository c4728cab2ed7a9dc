#include "app/RaceRecorder.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PanelManager.h"
#include "game/rewards/ChestPanel.h"
#include "game/rewards/ChestUI.h"
#include "game/rewards/CoinManager.h"
#include "game/rewards/Prize.h"
#include "game/screens/HUDPanel.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"

namespace app {
namespace {

double Now() { return engine::Engine::Get().GetTime().FrameTime(); }

// The stored total as the wallet reads it.
long long StoredTotal() { return std::max(0, engine::Prefs().GetInt("Coin", 0)); }

// The number at the start of a placement text ("2nd" is 2); 0 when there is none.
int PlaceOf(const std::string& text) {
  int place = 0;
  std::from_chars(text.data(), text.data() + text.size(), place);
  return place;
}

}  // namespace

std::string RaceRecorder::TemplateLabel(const std::string& objectName) {
  std::string label = objectName;
  std::transform(label.begin(), label.end(), label.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const std::string prefix : {"level ", "bonus "})
    if (label.size() > prefix.size() && label.compare(0, prefix.size(), prefix) == 0) return label.substr(prefix.size());
  return label;
}

double RaceRecorder::SceneAge() const { return Now() - sceneLoadedAt_; }

std::vector<RaceRecorder::Record> RaceRecorder::TakeFinished() {
  std::vector<Record> out;
  out.swap(finished_);
  return out;
}

void RaceRecorder::AfterFrame() {
  const uint64_t loads = engine::SceneManager::Get().LoadCount();
  if (loads != loadsSeen_) {
    loadsSeen_ = loads;
    sceneLoadedAt_ = Now();
  }
  game::GameManager* gm = game::GameManager::Instance();
  if (!gm) return;  // the loading screen
  if (!scene_.Is(gm)) {
    if (sceneSeen_) SceneReplaced(StoredTotal());
    scene_ = gm;
    sceneSeen_ = true;
    race_ = Race{};
    room_ = Room{};
  }
  Watch(*gm);
}

void RaceRecorder::Watch(game::GameManager& gm) {
  const bool playing = gm.CheckState(game::GameState::Play);
  if (!race_.started && playing) {
    race_.started = true;
    race_.startedAt = Now();
    race_.totalAtStart = gm.coinManager ? gm.coinManager->GetTotalCoin() : StoredTotal();
    RaceRecord& r = race_.record;
    if (game::LevelManager* levels = gm.levelManager.Get()) {
      r.level = levels->GetLevel();
      r.bonus = levels->IsBonusLevel();
      if (engine::GameObject* level = levels->currentLevel.Get()) r.templateName = TemplateLabel(level->Name());
    }
  }
  if (!race_.started) return;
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
  if (game::PanelManager* panels = gm.panelManager.Get())
    if (engine::GameObject* hud = panels->hudPanel.Get())
      if (auto* h = hud->GetComponent<game::HUDPanel>())
        if (engine::Text* t = h->placementText.Get()) r.place = PlaceOf(t->text);
  if (race_.ended) WatchRoom(gm);
}

void RaceRecorder::WatchRoom(game::GameManager& gm) {
  game::PanelManager* panels = gm.panelManager.Get();
  engine::GameObject* panel = panels ? panels->chestPanel.Get() : nullptr;
  if (!panel || !panel->ActiveInHierarchy()) return;
  auto* room = panel->GetComponent<game::ChestPanel>();
  if (!room) return;
  if (!room_.opened) {
    room_.opened = true;
    room_.totalAtOpen = gm.coinManager ? gm.coinManager->GetTotalCoin() : StoredTotal();
    room_.lastKeyCount = room->KeyCount();
    room_.counted.assign(room->chests.size(), false);
  }
  room_.keyPrice = std::max(0, room->keyPrice);
  if (room->KeyCount() > room_.lastKeyCount) {  // a fresh set of keys
    ++room_.record.keysBought;
    room_.record.spent += room_.keyPrice;
  }
  room_.lastKeyCount = room->KeyCount();
  for (size_t i = 0; i < room->chests.size() && i < room_.counted.size(); ++i) {
    const game::ChestUI* chest = room->chests[i].Get();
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
  if (race_.ended) {
    RaceRecord r = race_.record;
    r.race = ++racesFinished_;
    const long long after = room_.opened ? room_.totalAtOpen : storedTotal;
    r.banked = r.completed ? after - race_.totalAtStart : 0;
    finished_.emplace_back(r);
  }
  if (room_.opened) {
    ChestRecord c = room_.record;
    c.room = ++roomsFinished_;
    c.banked = storedTotal - room_.totalAtOpen;
    finished_.emplace_back(c);
  }
}

}  // namespace app

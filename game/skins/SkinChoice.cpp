#include "game/skins/SkinChoice.h"

#include "game/skins/SkinManager.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace game {
namespace {

// The ring's look: its colour and how far it reaches out around the chip, per state.
constexpr engine::Vec4 kSelectedRing{1.0f, 0.84f, 0.20f, 1.0f};
constexpr engine::Vec4 kOtherRing{1.0f, 1.0f, 1.0f, 0.75f};
constexpr float kSelectedReach = 14.0f;
constexpr float kOtherReach = 6.0f;

int SkinCount() {
  SkinManager* manager = SkinManager::Instance();
  return manager ? static_cast<int>(manager->skins.size()) : 0;
}

int SelectedIndex() {
  SkinManager* manager = SkinManager::Instance();
  const SkinData* selected = manager ? manager->SelectedSkin() : nullptr;
  return selected ? static_cast<int>(selected - manager->skins.data()) : -1;
}

}  // namespace

int SkinChoice::Stored() { return engine::Prefs().GetInt(kStoreKey, 0); }

void SkinChoice::Pick(int index) {
  SkinManager* manager = SkinManager::Instance();
  if (!manager || index < 0 || index >= SkinCount()) {
    engine::LogWarning("no skin {} to pick (there are {})", index, SkinCount());
    return;
  }
  if (Stored() != index || !engine::Prefs().HasKey(kStoreKey)) engine::Prefs().SetInt(kStoreKey, index);
  manager->ChangeSkin(index);
}

void SkinChoice::Created() { handler_ = SkinManager::OnChange.Subscribe(this, [this] { Highlight(); }); }

void SkinChoice::Enabled() { Highlight(); }

void SkinChoice::FirstFrame() {
  // The manager's start has selected skin 0; the pick goes over it. A stored pick that names no
  // skin (a damaged store, a skin list that shrank) leaves skin 0.
  SkinManager* manager = SkinManager::Instance();
  const int pick = Stored();
  if (manager && pick > 0 && pick < SkinCount() && SelectedIndex() != pick) manager->ChangeSkin(pick);
  Highlight();
}

void SkinChoice::Destroyed() {
  if (!handler_) return;
  SkinManager::OnChange.Unsubscribe(handler_);
  handler_ = 0;
}

void SkinChoice::Highlight() {
  const int selected = SelectedIndex();
  for (size_t i = 0; i < rings.size(); ++i) {
    engine::Image* ring = rings[i].Get();
    if (!ring) continue;
    const bool on = static_cast<int>(i) == selected;
    ring->color = on ? kSelectedRing : kOtherRing;
    // The ring stands behind its chip: the chip's size plus its reach on every side.
    if (auto* rect = ring->GetComponent<engine::RectTransform>())
      rect->sizeDelta = chipSize + engine::Vec2(2.0f * (on ? kSelectedReach : kOtherReach));
  }
}

}  // namespace game

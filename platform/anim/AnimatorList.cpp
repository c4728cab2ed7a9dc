/*
 * Evaluates a scene's animators in order of creation, sparing those that only matter when seen.
 * Ones evaluated every frame sit in animators_; an animator that can wait moves to a grid of cells
 * over x and z, and is evaluated only when the camera's sight covers its place. EvaluateAll merges
 * both groups by listOrder_, hands over the time missed through seenAt_, and moves animators
 * between the groups. Wake puts one back in the every-frame list at its old turn.
 */
#include "platform/anim/AnimatorList.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationSight.h"
#include "platform/anim/Animator.h"

namespace engine {

void AnimatorList::Add(Animator* animator) {
  // Numbers only grow and new animators go at the end, so animators_ stays sorted by listOrder_;
  // the binary search in Wake relies on it.
  animator->listOrder_ = nextOrder_++;
  animators_.push_back(Ref<Animator>(animator));
}

void AnimatorList::Remove(const Animator* animator) {
  if (!animator) return;
  if (animator->waiting_) {
    StopWaiting(*animator);
    return;
  }
  // A scene's teardown removes its animators in about the order they came: a removal empties
  // its slot, found by a search from the last one emptied, and the next evaluation closes the
  // holes, so a teardown is linear in the animators rather than quadratic.
  const size_t count = animators_.size();
  for (size_t k = 0; k < count; ++k) {
    // searchFrom_ may equal the count after the last slot was emptied; the modulo wraps the search
    // to the start.
    const size_t i = (searchFrom_ + k) % count;
    if (animators_[i].Get() == animator) {
      animators_[i] = Ref<Animator>();
      ++holes_;
      searchFrom_ = i + 1;
      return;
    }
  }
}

void AnimatorList::CloseHoles() {
  if (holes_ == 0) return;
  std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
  holes_ = 0;
  searchFrom_ = 0;
}

void AnimatorList::StartWaiting(Animator& animator) {
  const Vec3 at = animator.GetTransform().Position();
  cells_[CellKey(CellIndex(at.x), CellIndex(at.z))].push_back({Ref<Animator>(&animator), animator.listOrder_, at});
  animator.waiting_ = true;
  // Marks the time up to which the animator has been evaluated; the time it misses is counted from
  // here.
  animator.seenAt_ = clock_;
  ++waitingCount_;
}

void AnimatorList::StopWaiting(const Animator& animator) {
  const Vec3 at = animator.GetTransform().Position();
  auto cell = cells_.find(CellKey(CellIndex(at.x), CellIndex(at.z)));
  auto drop = [&animator](const Waiting& w) { return w.order == animator.listOrder_; };
  size_t dropped = cell == cells_.end() ? 0 : std::erase_if(cell->second, drop);
  if (dropped == 0) {
    // Moved off its cell while it waited: look everywhere.
    for (auto& [key, list] : cells_) dropped += std::erase_if(list, drop);
  }
  const_cast<Animator&>(animator).waiting_ = false;
  waitingCount_ -= std::min(dropped, waitingCount_);
}

void AnimatorList::Wake(Animator& animator) {
  if (!animator.waiting_) return;
  StopWaiting(animator);
  CloseHoles();  // the list is searched by creation order below
  auto at = std::lower_bound(animators_.begin(), animators_.end(), animator.listOrder_,
                             [](const Ref<Animator>& a, uint64_t order) { return a.Get() && a->listOrder_ < order; });
  animators_.insert(at, Ref<Animator>(&animator));
}

void AnimatorList::GatherSeen() {
  seen_.clear();
  if (waitingCount_ == 0) return;
  AnimationSight sight;
  const bool known = AnimationSight::Of(scene_, sight);
  const float reach = sight.range + kCell;
  const int x0 = CellIndex(sight.eye.x - sight.range), x1 = CellIndex(sight.eye.x + sight.range);
  const int z0 = CellIndex(sight.eye.z - sight.range), z1 = CellIndex(sight.eye.z + sight.range);
  const size_t cellsInSight = static_cast<size_t>(x1 - x0 + 1) * static_cast<size_t>(z1 - z0 + 1);
  // Looks up each cell in sight only when there are no more of them than cells in the map;
  // otherwise walking the map is less work. Without a known sight, every waiting animator counts
  // as seen.
  if (!known || reach > 1e6f || cellsInSight > cells_.size()) {
    for (const auto& [key, list] : cells_)
      for (const Waiting& w : list)
        if (!known || sight.Sees(w.at)) seen_.push_back(w);
  } else {
    for (int x = x0; x <= x1; ++x)
      for (int z = z0; z <= z1; ++z) {
        const auto cell = cells_.find(CellKey(x, z));
        if (cell == cells_.end()) continue;
        for (const Waiting& w : cell->second)
          if (sight.Sees(w.at)) seen_.push_back(w);
      }
  }
  // Cells come in no useful order, and the merge in EvaluateAll needs creation order.
  std::sort(seen_.begin(), seen_.end(), [](const Waiting& a, const Waiting& b) { return a.order < b.order; });
}

void AnimatorList::EvaluateAll(double delta) {
  clock_ += delta;
  CloseHoles();
  GatherSeen();
  // A setter may create, wake or destroy animators during the pass, so the loop walks a copy. One
  // created meanwhile has its first turn in the next call.
  snapshot_ = animators_;
  bool settled = false;  // some animator of the every-frame list started waiting
  size_t j = 0;
  // The extra turn past the end runs the waiting animators created after the last one in the
  // snapshot.
  for (size_t i = 0; i <= snapshot_.size(); ++i) {
    const uint64_t next = i < snapshot_.size() && snapshot_[i] ? snapshot_[i]->listOrder_ : UINT64_MAX;
    // The waiting ones in sight whose turn comes first.
    for (; j < seen_.size() && (seen_[j].order < next || i == snapshot_.size()); ++j) {
      Animator* a = seen_[j].animator.Get();
      if (!a || !a->waiting_ || !a->IsActiveAndEnabled()) continue;
      // Last evaluated at clock 10 and seen again at 14, it advances by 4 s at once. While it
      // stays in sight, seenAt_ follows the clock and this is just the frame's delta.
      a->Evaluate(clock_ - a->seenAt_);
      a->seenAt_ = clock_;
      if (!a->CanWaitOutOfSight()) Wake(*a);
    }
    if (i == snapshot_.size()) break;
    Animator* a = snapshot_[i].Get();
    if (!a || a->waiting_ || !a->IsActiveAndEnabled()) continue;
    a->Evaluate(delta);
    if (a->CanWaitOutOfSight()) {
      StartWaiting(*a);
      settled = true;
    }
  }
  // Those that started waiting are taken out in one sweep after the loop, instead of shifting the
  // list for each.
  if (settled) std::erase_if(animators_, [](const Ref<Animator>& r) { return r && r->waiting_; });
  snapshot_.clear();
}

}  // namespace engine

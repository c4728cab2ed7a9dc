/*
 * Keeps a scene's effects as Refs and updates them from a copy of the list.
 */
#include "platform/fx/ParticleSystemList.h"

#include "platform/fx/ParticleSystem.h"

namespace engine {

void ParticleSystemList::Add(ParticleSystem* system) { systems_.push_back(Ref<ParticleSystem>(system)); }

void ParticleSystemList::Remove(const ParticleSystem* system) {
  // Entries whose effect is already gone are dropped along the way.
  std::erase_if(systems_, [system](const Ref<ParticleSystem>& r) { return !r || r.Get() == system; });
}

void ParticleSystemList::SimulateAll(float delta) {
  // Simulate can destroy objects, which may change systems_ mid-walk.
  const std::vector<Ref<ParticleSystem>> snapshot = systems_;
  for (const Ref<ParticleSystem>& ref : snapshot) {
    ParticleSystem* s = ref.Get();
    if (s && s->IsActiveAndEnabled()) s->Simulate(delta);
  }
}

}  // namespace engine

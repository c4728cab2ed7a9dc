#include "platform/rope/ParticleAttachment.h"

#include "platform/core/Log.h"
#include "platform/rope/Rope.h"

namespace engine {

void ParticleAttachment::Created() {
  // A rope added after this attachment adopts it when it is created itself.
  if (Rope* rope = GetComponentInParent<Rope>()) rope->AddAttachment(this);
}

void ParticleAttachment::FirstFrame() {
  if (!rope_) LogWarning("Particle attachment on '{}' has no rope on its object or above it", GetGameObject().Name());
}

void ParticleAttachment::Destroyed() {
  if (Rope* rope = rope_.Get()) rope->RemoveAttachment(this);
}

}  // namespace engine

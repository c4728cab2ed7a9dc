#pragma once
#include <span>

#include "platform/math/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// One point where two solid colliders touch, as the receiving side sees it.
struct ContactPoint {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};        // from the other collider towards the receiver
  float separation = 0.0f;  // <= 0: how deep the two are in each other (about 1e-3 at rest)
};

// What CollisionEnter and CollisionStay receive. It lives for the callback only: the pointers
// and the contact list are not to be kept (take a Ref of what must outlive the call).
struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // the other collider's object
  Rigidbody* rigidbody = nullptr;    // the body the other collider belongs to, if any
  Collider* thisCollider = nullptr;  // the receiving side's own collider
  // The receiver's body velocity minus the other's, as they were before the step that brought
  // them together (zero for colliders without a body).
  Vec3 relativeVelocity{0.0f};
  std::span<const ContactPoint> contacts;

  int ContactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

}  // namespace engine

#pragma once
// Internal: what a Bullet collision object stands for, reached through its user pointer.

namespace engine::physics_detail {

struct ColliderState;
struct BodyState;

struct ObjectInfo {
  enum class Kind {
    Collider,  // one collider: a static or trigger object, or a body with one solid collider
    Compound,  // a body with several solid colliders: child i is the body's solids[i]
    Empty,     // a body without solid colliders (its triggers still follow it)
  };
  Kind kind = Kind::Collider;
  ColliderState* collider = nullptr;  // Kind::Collider only
  BodyState* body = nullptr;          // the owning body; nullptr: static
  bool trigger = false;
  bool mesh = false;
};

}  // namespace engine::physics_detail

#pragma once
// How runners and trackers learn which segment they are on: the Road on a touched object or
// its nearest ancestor that has one.
#include "platform/core/GameObject.h"
#include "game/course/Road.h"

namespace game {

inline Road* FindRoad(engine::GameObject& touched) { return touched.GetComponentInParent<Road>(); }

}  // namespace game

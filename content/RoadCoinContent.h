#pragma once
#include "platform/core/Template.h"

namespace content {

// A coin standing on the road, for the road segments to place: a spinning gold disc with a box
// trigger deep enough that a runner at full speed cannot step over it between two physics
// steps, and the "CoinPickUp" pop it plays when the player's runner takes it.
engine::Template RoadCoinTemplate();

}  // namespace content

#pragma once
// What stands on the road: the obstacle kinds a segment may carry, each with its variants (the
// Obstacle shows one at random), and the pickup that brings a lost body part back.
//
// An obstacle's local +Z runs along the road and +X across it; its origin sits on the road's
// centre line, where the segment's placement point is. Every collider that hurts is a trigger
// tagged "Obstacle" on the Obstacle layer, thicker than a step at top speed plus a body part;
// the moving kinds turn or slide a kinematic body each physics step (ObstacleMotion).
#include "platform/core/Template.h"

namespace content {

engine::Template PostsObstacle();    // a row of posts: two, three, or staggered
engine::Template SpinnerObstacle();  // a bar spinning about a post in the road's middle
engine::Template HammerObstacle();   // a hammer swinging across the road from a gantry
engine::Template SliderObstacle();   // walls sliding to and fro across the road

// A green cross floating over the road, tagged "AddRope": a body part touching it brings a
// lost part back and takes it away.
engine::Template PartPickup();

}  // namespace content

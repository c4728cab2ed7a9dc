#pragma once
#include <string>
#include <vector>

#include "platform/ui/Rect.h"

namespace engine {

class Scene;

// One element of a canvas as a player sees it now: laid out, active in the scene and not faded
// out (its groups' alpha above 0). What the layout checks and the --ui-dump file read.
struct VisibleUiElement {
  int id = 0;       // its place in draw order, from 0, over all the scene's canvases
  int parent = -1;  // the id of the element it lies under; -1 for a canvas
  std::string name;
  Rect rect;  // screen pixels, y up, as the layout gives it
  bool interactable = false;  // it carries a button that a tap could click now
  bool overlay = false;       // its RectTransform's overlay flag
};

// The visible elements of the scene's drawn canvases, in draw order (a parent before its
// children). An element under one faded out to alpha 0 is not visible either.
std::vector<VisibleUiElement> VisibleUiElements(const Scene& scene);

}  // namespace engine

#include "content/Levels.h"

#include "content/Course.h"

namespace content {

// Each recipe names its segments from the start; the last slot stands for the run-out.
std::vector<engine::Template> NormalLevels() {
  return {
      LevelTemplate("Level Meadow", {"straight", "curveRight", "straight", "ramp", "curveLeft", "straight", "end"}),
      LevelTemplate("Level Hills", {"straight", "ramp", "curveLeft", "curveRight", "ramp", "straight", "end"}),
  };
}

std::vector<engine::Template> BonusLevels() {
  return {LevelTemplate("Bonus Gold", {"straight", "curveLeft", "straight", "end"})};
}

}  // namespace content

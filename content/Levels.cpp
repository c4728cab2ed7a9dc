#include "content/Levels.h"

#include "content/Course.h"

namespace content {

// Each recipe names its segments from the start; the last slot stands for the run-out. Every
// road starts on a plain straight, where the runners stand. Later levels are longer, jump more
// often and further, and meet more obstacles, faster ones among them.
std::vector<engine::Template> NormalLevels() {
  return {
      LevelTemplate("Level Meadow", {"straight", "curveRight", "straight", "posts", "curveLeft", "straight", "hills",
                                     "curveRight", "sBend", "straight", "end"}),
      LevelTemplate("Level Brook", {"straight", "sBend", "posts", "ramp", "straight", "curveLeft", "hills", "posts",
                                    "curveRight", "straight", "curveLeft", "end"}),
      LevelTemplate("Level Hills", {"straight", "hills", "curveRight", "spinner", "straight", "ramp", "curveLeft",
                                    "posts", "sBend", "straight", "curveRight", "end"}),
      LevelTemplate("Level Bridge", {"straight", "posts", "bridge", "curveLeft", "slider", "ramp", "sBend", "spinner",
                                     "curveRight", "straight", "hills", "end"}),
      LevelTemplate("Level Windmill", {"straight", "spinner", "curveRight", "hillsPosts", "ramp", "fan", "curveLeft",
                                       "hammer", "straight", "sBend", "posts", "straight", "end"}),
      LevelTemplate("Level Quarry", {"straight", "slider", "sBend", "ramp", "posts", "bridge", "curveRight", "spinner",
                                     "ramp", "hills", "curveLeft", "hammer", "straight", "end"}),
      LevelTemplate("Level Fairground", {"straight", "hammer", "curveLeft", "fanSlider", "ramp", "hillsPosts",
                                         "curveRight", "spinner", "bigRamp", "sBend", "posts", "slider", "straight", "end"}),
      LevelTemplate("Level Canyon", {"straight", "posts", "bigRamp", "curveRight", "hammer", "bridge", "sBend", "slider",
                                     "ramp", "spinner", "curveLeft", "hillsPosts", "bigRamp", "straight", "end"}),
      LevelTemplate("Level Ridge", {"straight", "spinner", "hillsPosts", "ramp", "curveLeft", "hammer", "bendPosts",
                                    "bigRamp", "fanSlider", "curveRight", "posts", "bridge", "slider", "ramp", "straight",
                                    "end"}),
      LevelTemplate("Level Foundry", {"straight", "slider", "ramp", "hammer", "curveRight", "spinner", "bridge", "bigRamp",
                                      "bendPosts", "slider", "curveLeft", "ramp", "hammer", "hillsPosts", "straight", "end"}),
      LevelTemplate("Level Summit", {"straight", "hammer", "bigRamp", "spinner", "sBend", "slider", "hillsPosts", "ramp",
                                     "hammer", "curveLeft", "fanSlider", "bigRamp", "posts", "bridge", "spinner", "straight",
                                     "end"}),
      LevelTemplate("Level Gauntlet", {"straight", "spinner", "ramp", "hammer", "bendPosts", "bigRamp", "slider", "bridge",
                                       "hammer", "curveRight", "spinner", "bigRamp", "fanSlider", "hillsPosts", "slider",
                                       "ramp", "straight", "end"}),
  };
}

// Short and rich in coins, with nothing in the way.
std::vector<engine::Template> BonusLevels() {
  return {
      BonusLevelTemplate("Bonus Gold Rush", {"straight", "curveLeft", "fan", "curveRight", "straight", "end"}),
      BonusLevelTemplate("Bonus Coin Hills", {"straight", "hills", "sBend", "hills", "straight", "end"}),
      BonusLevelTemplate("Bonus Sky Jump", {"straight", "ramp", "fan", "ramp", "curveLeft", "straight", "end"}),
  };
}

}  // namespace content

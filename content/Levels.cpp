#include "content/Levels.h"

#include "content/Course.h"

namespace content {

// Each recipe names its segments from the start; the last slot stands for the run-out. Every
// road starts on a plain straight, where the runners stand. Later levels are longer (from about
// 35 s to 75 s of running), jump more often, meet more obstacles and cross more and narrower
// bridges: the planks are what a careless steer falls from, while the ramps and the obstacles
// wear the body down. Each level ends on a few plain segments, where the pack can close up.
std::vector<engine::Template> NormalLevels() {
  return {
      LevelTemplate("Level Meadow", {"straight", "curveRight", "straight", "posts", "curveLeft", "fan", "bridge", "hills",
                                     "curveRight", "sBend", "curveLeft", "straight", "end"}),
      LevelTemplate("Level Brook", {"straight", "sBend", "posts", "ramp", "straight", "plank", "hills", "posts", "curveLeft",
                                    "straight", "fan", "curveRight", "end"}),
      LevelTemplate("Level Hills", {"straight", "hills", "curveRight", "plank", "spinner", "ramp", "curveLeft", "plank",
                                    "posts", "sBend", "bridgeRight", "hillsPosts", "curveLeft", "straight", "end"}),
      LevelTemplate("Level Bridge", {"straight", "posts", "plankRight", "slider", "plank", "plank", "spinner", "plank",
                                     "bridgeLeft", "twistBridge", "hills", "curveLeft", "fanSlider", "straight", "end"}),
      LevelTemplate("Level Windmill", {"straight", "spinner", "curveLeft", "ramp", "hillsPosts", "plankRight", "plank",
                                       "hammer", "plank", "twistBridge", "plank", "posts", "curveLeft", "fan", "straight",
                                       "end"}),
      LevelTemplate("Level Quarry", {"straight", "slider", "sBend", "plank", "posts", "plankLeft", "ramp", "spinner",
                                     "bigRamp", "plank", "plank", "twistBridge", "hammer", "curveRight", "fan", "straight",
                                     "end"}),
      LevelTemplate("Level Fairground", {"straight", "hammer", "curveLeft", "fanSlider", "ramp", "hillsPosts",
                                         "plankRight", "spinner", "thinPlank", "sBend", "ramp", "posts", "twistBridge", "slider",
                                         "curveLeft", "bendPosts", "straight", "end"}),
      LevelTemplate("Level Canyon", {"straight", "posts", "bigRamp", "curveRight", "plank", "hammer", "plankLeft", "sBend",
                                     "plank", "slider", "spinner", "plank", "curveLeft", "hillsPosts", "ramp", "fan",
                                     "posts", "straight", "end"}),
      LevelTemplate("Level Ridge", {"straight", "spinner", "hillsPosts", "ramp", "curveLeft", "thinPlank", "hammer",
                                    "plankRight", "bendPosts", "plank", "fanSlider", "twistBridge", "posts", "ramp",
                                    "slider", "curveLeft", "hills", "spinner", "straight", "end"}),
      LevelTemplate("Level Foundry", {"straight", "slider", "ramp", "hammer", "plank", "curveRight", "spinner", "thinPlank",
                                      "bigRamp", "bendPosts", "ramp", "twistBridge", "slider", "hammer", "plankLeft", "ramp",
                                      "hillsPosts", "fan", "posts", "straight", "end"}),
      LevelTemplate("Level Summit", {"straight", "hammer", "plank", "spinner", "sBend", "thinPlank", "slider",
                                     "plankRight", "hillsPosts", "ramp", "plank", "hammer", "curveLeft", "fanSlider", "bigRamp",
                                     "posts", "twistBridge", "spinner", "bendPosts", "curveLeft", "straight", "end"}),
      LevelTemplate("Level Gauntlet", {"straight", "spinner", "ramp", "hammer", "thinPlank", "bendPosts", "bigRamp",
                                       "slider", "plankLeft", "hammer", "plank", "spinner", "plank", "twistBridge",
                                       "fanSlider", "plankRight", "ramp", "hillsPosts", "slider", "curveLeft", "posts",
                                       "straight", "end"}),
  };
}

// Short (a little over 30 s, less than the first level) and rich in coins, with nothing in the way.
std::vector<engine::Template> BonusLevels() {
  return {
      BonusLevelTemplate("Bonus Gold Rush", {"straight", "curveLeft", "fan", "curveRight", "straight", "hills", "sBend", "fan",
                                             "curveLeft", "curveRight", "end"}),
      BonusLevelTemplate("Bonus Coin Hills", {"straight", "hills", "sBend", "hills", "curveRight", "straight", "hills",
                                              "curveLeft", "hills", "straight", "end"}),
      BonusLevelTemplate("Bonus Sky Jump", {"straight", "ramp", "fan", "ramp", "curveLeft", "straight", "ramp", "curveRight",
                                            "fan", "straight", "end"}),
  };
}

}  // namespace content

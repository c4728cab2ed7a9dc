#pragma once
#include <optional>
#include <string>

// How well the bot plays. The figures are fixed before the content is tuned, so a level that
// the careful bot cannot finish is a content fault, not a bot setting to turn.
namespace app {

enum class BotSkill { Careful, Sloppy, Lose };

struct SkillSettings {
  double reactionDelay = 0.0;  // seconds between seeing something and acting on it
  float aimNoise = 0.0f;       // the aim point wanders up to this far sideways, in units
  float offPathDegrees = 0.0f; // aims this far off the path's heading (lose: off the road)
};

SkillSettings SettingsFor(BotSkill skill);
const char* SkillName(BotSkill skill);
std::optional<BotSkill> ParseSkill(const std::string& name);

}  // namespace app

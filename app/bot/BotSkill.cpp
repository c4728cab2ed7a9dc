/*
 * Maps each skill to its fixed figures and its name, and reads a name back by comparing it with
 * those same names, so the two directions cannot drift apart.
 */
#include "app/bot/BotSkill.h"

namespace app {

SkillSettings SettingsFor(BotSkill skill) {
  switch (skill) {
    case BotSkill::Careful: return {0.0, 0.0f, 0.0f};
    case BotSkill::Sloppy: return {0.25, 1.5f, 0.0f};
    case BotSkill::Lose: return {0.0, 0.0f, 90.0f};
  }
  return {};
}

const char* SkillName(BotSkill skill) {
  switch (skill) {
    case BotSkill::Careful: return "careful";
    case BotSkill::Sloppy: return "sloppy";
    case BotSkill::Lose: return "lose";
  }
  return "careful";
}

std::optional<BotSkill> ParseSkill(const std::string& name) {
  // The match is exact, case included: "Lose" gives nullopt.
  for (BotSkill s : {BotSkill::Careful, BotSkill::Sloppy, BotSkill::Lose})
    if (name == SkillName(s)) return s;
  return std::nullopt;
}

}  // namespace app

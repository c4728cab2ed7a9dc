#include "content/ObstacleRegistry.h"

#include "content/Obstacles.h"

namespace content {
namespace {

struct NamedObstacle {
  const char* name;
  engine::Template (*make)();
};

// A new obstacle gets a line here once its builder is in Obstacles.cpp.
constexpr NamedObstacle kObstacles[] = {
    {"posts", PostsObstacle},
    {"spinner", SpinnerObstacle},
    {"hammer", HammerObstacle},
    {"slider", SliderObstacle},
};

}  // namespace

engine::Template ObstacleNamed(std::string_view name) {
  for (const NamedObstacle& o : kObstacles)
    if (name == o.name) return o.make();
  return {};
}

std::vector<std::string> ObstacleNames() {
  std::vector<std::string> names;
  for (const NamedObstacle& o : kObstacles) names.emplace_back(o.name);
  return names;
}

}  // namespace content

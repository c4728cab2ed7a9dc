#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/Math.h"

namespace engine {
class BezierPath;
}

namespace game {

class Level;

// One road segment: its path, and on its first frame the obstacle and pickup it may carry on
// its two placement points. Runners and trackers reach it through its volume tagged "Road".
class Road : public engine::Component {
 public:
  engine::Ref<Level> level;
  engine::Ref<engine::BezierPath> roadPath;
  std::string myName;
  engine::Vec3 direction{0.0f};
  engine::Quat rot{0.0f, 0.0f, 0.0f, 0.0f};
  engine::Template obstacle;
  engine::Template candy;
  std::vector<engine::Ref<engine::GameObject>> instPositions;
  bool hasObstacle = false;

  // Called by the level right after placing the segment.
  void Setup();
  // True with a chance of i percent.
  bool GetRandomBool(float i);

  void FirstFrame() override;

 private:
  void Place(const engine::Template& what, const engine::GameObject& at);
};

}  // namespace game

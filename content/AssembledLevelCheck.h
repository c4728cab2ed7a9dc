#pragma once
#include "platform/core/Component.h"

namespace content {

// On a level template, after its Level: once the level has assembled its road, checks the
// level, its segments and its finish line against the content rules (the errors go to the log).
class AssembledLevelCheck : public engine::Component {
 public:
  void FirstFrame() override;
};

}  // namespace content

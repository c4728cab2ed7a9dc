#pragma once
#include "platform/core/Component.h"

namespace content {

// On a level template, after its Level: once the road stands, puts the rivals ahead of the
// player along the first segment, each by a lead drawn anew for every race. A rival steers by
// heading alone and rubs along the walls that keep it on the road, so over a race it falls
// behind a runner that holds its line, in proportion to the way: a lead in proportion to the
// road keeps long races as open as short ones, and drawing it makes each race a new one. The
// player starts behind the pack.
class StartingGrid : public engine::Component {
 public:
  // The largest lead, as a share of the whole road's length; each rival's is drawn between
  // none and this.
  float maxLead = 0.020f;
  // No rival is put further along the first segment than this short of its end, where it would
  // stand on the next segment's obstacle.
  float clearOfEnd = 6.0f;

  void FirstFrame() override;
};

}  // namespace content

#pragma once
// Internal: Bullet's tree of still proxies built again from the top (see
// WorldImpl::RebuildStillTreeIfGrown), faster.
#include <BulletCollision/BroadphaseCollision/btDbvt.h>

namespace engine::physics_detail {

// The same tree, node for node, as btDbvt::optimizeTopDown(128): boxes split at their centre along
// the axis that halves them best down to blocks of at most 128 leaves, each block then joined
// bottom-up, always the pair whose joint box is smallest first. Bullet finds each of those pairs by
// measuring every pair of the block again (a cube of the block's size per block, a third of a
// level load); here each pair is measured once and every block row keeps its smallest, so a join
// looks only at what it changed. Same pairs, same ties (the first pair in Bullet's order wins), so
// rays and pairs meet the tree exactly as before.
void RebuildTopDown(btDbvt& tree);

}  // namespace engine::physics_detail

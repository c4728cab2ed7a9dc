// The still-proxy tree rebuilt by RebuildTopDown must be Bullet's own optimizeTopDown tree node for
// node: rays and pair searches walk it in its order, and the race rests on that order.
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/physics/detail/StillTree.h"

namespace {

using engine::physics_detail::RebuildTopDown;

struct Box {
  btVector3 min, max;
};

// Two trees filled with the same boxes in the same order, as the broadphase fills its own.
void Fill(btDbvt& tree, const std::vector<Box>& boxes) {
  for (size_t i = 0; i < boxes.size(); ++i)
    tree.insert(btDbvtVolume::FromMM(boxes[i].min, boxes[i].max), reinterpret_cast<void*>(i + 1));
}

bool SameBits(const btDbvtVolume& a, const btDbvtVolume& b) {
  return std::memcmp(a.Mins(), b.Mins(), 3 * sizeof(btScalar)) == 0 &&
         std::memcmp(a.Maxs(), b.Maxs(), 3 * sizeof(btScalar)) == 0;
}

// "" when the trees are the same; else where they part.
std::string Compare(const btDbvtNode* a, const btDbvtNode* b, const std::string& path = "root") {
  if (!a || !b) return a == b ? "" : path + ": one tree ends";
  if (a->isleaf() != b->isleaf()) return path + ": leaf against inner node";
  if (!SameBits(a->volume, b->volume)) return path + ": boxes differ";
  if (a->isleaf()) return a->data == b->data ? "" : path + ": leaves differ";
  if ((a->childs[0]->parent != a) != (b->childs[0]->parent != b)) return path + ": parent links differ";
  std::string left = Compare(a->childs[0], b->childs[0], path + "/0");
  return left.empty() ? Compare(a->childs[1], b->childs[1], path + "/1") : left;
}

std::vector<Box> RandomBoxes(int count, uint32_t seed, float spread, float size) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> at(-spread, spread), extent(0.01f, size);
  std::vector<Box> boxes;
  for (int i = 0; i < count; ++i) {
    const btVector3 c(at(rng), at(rng) * 0.2f, at(rng) * 4.0f);
    const btVector3 h(extent(rng), extent(rng), extent(rng));
    boxes.push_back({c - h, c + h});
  }
  return boxes;
}

struct Case {
  const char* name;
  std::vector<Box> boxes;
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  cases.push_back({"one box", RandomBoxes(1, 1, 10, 1)});
  cases.push_back({"a bottom-up block alone", RandomBoxes(100, 2, 10, 1)});
  cases.push_back({"exactly one block", RandomBoxes(128, 3, 10, 1)});
  cases.push_back({"a level's walls and planks", RandomBoxes(1400, 4, 40, 3)});
  // Equal boxes: every joint size ties, so only the order of the ties decides.
  std::vector<Box> same(300, Box{btVector3(0, 0, 0), btVector3(1, 1, 1)});
  cases.push_back({"equal boxes (no axis splits them)", same});
  // A grid: many equal sizes and centres on the split planes.
  std::vector<Box> grid;
  for (int x = 0; x < 20; ++x)
    for (int z = 0; z < 30; ++z) grid.push_back({btVector3(x * 2.0f, 0, z * 2.0f), btVector3(x * 2.0f + 2, 1, z * 2.0f + 2)});
  cases.push_back({"a grid of equal tiles", grid});
  // Flat boxes (zero height): the size measure falls back on the edges.
  std::vector<Box> flat = RandomBoxes(500, 5, 30, 2);
  for (Box& b : flat) b.max.setY(b.min.y());
  cases.push_back({"flat boxes", flat});
  return cases;
}

TEST(StillTree, RebuildIsBulletsOwnTreeNodeForNode) {
  for (const Case& c : Cases()) {
    btDbvt bullets, ours;
    Fill(bullets, c.boxes);
    Fill(ours, c.boxes);
    bullets.optimizeTopDown();
    RebuildTopDown(ours);
    EXPECT_EQ(Compare(bullets.m_root, ours.m_root), "") << c.name;
    EXPECT_EQ(ours.m_leaves, static_cast<int>(c.boxes.size())) << c.name;
  }
}

TEST(StillTree, RebuildTwiceAndAfterRemovalsStaysBullets) {
  const std::vector<Box> boxes = RandomBoxes(700, 7, 30, 2);
  btDbvt bullets, ours;
  Fill(bullets, boxes);
  Fill(ours, boxes);
  bullets.optimizeTopDown();
  RebuildTopDown(ours);
  // A level's later changes: some leaves go, the tree is rebuilt again.
  auto removeEveryThird = [](btDbvt& tree) {
    std::vector<btDbvtNode*> leaves;
    struct Collect : btDbvt::ICollide {
      std::vector<btDbvtNode*>& out;
      explicit Collect(std::vector<btDbvtNode*>& o) : out(o) {}
      void Process(const btDbvtNode* n) override { out.push_back(const_cast<btDbvtNode*>(n)); }
    } collect(leaves);
    btDbvt::enumLeaves(tree.m_root, collect);
    for (btDbvtNode* leaf : leaves)
      if (reinterpret_cast<uintptr_t>(leaf->data) % 3 == 0) tree.remove(leaf);
  };
  removeEveryThird(bullets);
  removeEveryThird(ours);
  bullets.optimizeTopDown();
  RebuildTopDown(ours);
  EXPECT_EQ(Compare(bullets.m_root, ours.m_root), "");
}

TEST(StillTree, AnEmptyTreeStaysEmpty) {
  btDbvt tree;
  RebuildTopDown(tree);
  EXPECT_EQ(tree.m_root, nullptr);
}

}  // namespace

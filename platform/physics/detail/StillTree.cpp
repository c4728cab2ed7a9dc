#include "platform/physics/detail/StillTree.h"

#include <LinearMath/btAlignedAllocator.h>

#include <limits>
#include <new>
#include <vector>

namespace engine::physics_detail {
namespace {

constexpr int kBottomUpBlock = 128;  // btDbvt::optimizeTopDown's default

// Bullet's measure of a box for joining: volume plus edge lengths, so flat boxes still compare.
btScalar JoinSize(const btDbvtVolume& a, const btDbvtVolume& b) {
  btDbvtVolume joint;
  Merge(a, b, joint);
  const btVector3 e = joint.Lengths();
  return e.x() * e.y() * e.z() + e.x() + e.y() + e.z();
}

// Nodes come from and go to the tree's one-node cache as Bullet's own do.
btDbvtNode* NewNode(btDbvt& tree) {
  btDbvtNode* node;
  if (tree.m_free) {
    node = tree.m_free;
    tree.m_free = nullptr;
  } else {
    node = new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
  }
  node->parent = nullptr;
  node->data = nullptr;
  node->childs[1] = nullptr;
  return node;
}

void FreeNode(btDbvt& tree, btDbvtNode* node) {
  btAlignedFree(tree.m_free);
  tree.m_free = node;
}

// Collects the leaves left to right and frees the inner nodes.
void TakeLeaves(btDbvt& tree, btDbvtNode* node, std::vector<btDbvtNode*>& leaves) {
  if (node->isinternal()) {
    TakeLeaves(tree, node->childs[0], leaves);
    TakeLeaves(tree, node->childs[1], leaves);
    FreeNode(tree, node);
  } else {
    leaves.push_back(node);
  }
}

struct RowBest {
  btScalar size;
  int column;  // -1: none
};

// Joins `count` nodes into one, leaves[0]. Bullet's order: the pair (i < j) with the smallest
// joint size, the first in row-major order among equals; the joint node takes i's place and the
// last node moves into j's.
void BottomUp(btDbvt& tree, btDbvtNode** leaves, int count) {
  if (count < 2) return;
  const int n0 = count;
  std::vector<btScalar> cost(static_cast<size_t>(n0) * static_cast<size_t>(n0));
  auto at = [&cost, n0](int i, int j) -> btScalar& { return cost[static_cast<size_t>(i) * n0 + j]; };
  auto measure = [&](int i, int j) {  // i != j, both < count
    const int lo = i < j ? i : j, hi = i < j ? j : i;
    at(lo, hi) = at(hi, lo) = JoinSize(leaves[lo]->volume, leaves[hi]->volume);
  };
  std::vector<RowBest> best(static_cast<size_t>(n0));
  auto scanRow = [&](int i) {
    RowBest b{std::numeric_limits<btScalar>::infinity(), -1};
    for (int j = i + 1; j < count; ++j)
      if (at(i, j) < b.size) b = {at(i, j), j};
    best[static_cast<size_t>(i)] = b;
  };
  for (int i = 0; i < count; ++i)
    for (int j = i + 1; j < count; ++j) measure(i, j);
  for (int i = 0; i < count; ++i) scanRow(i);

  while (count > 1) {
    int a = -1;
    btScalar smallest = std::numeric_limits<btScalar>::infinity();
    for (int i = 0; i < count; ++i)
      if (best[static_cast<size_t>(i)].column >= 0 && best[static_cast<size_t>(i)].size < smallest) {
        smallest = best[static_cast<size_t>(i)].size;
        a = i;
      }
    int b = a >= 0 ? best[static_cast<size_t>(a)].column : 1;
    if (a < 0) a = 0;  // no finite size at all (Bullet would not get this far)
    btDbvtNode* n[] = {leaves[a], leaves[b]};
    btDbvtNode* joint = NewNode(tree);
    Merge(n[0]->volume, n[1]->volume, joint->volume);
    joint->childs[0] = n[0];
    joint->childs[1] = n[1];
    n[0]->parent = joint;
    n[1]->parent = joint;
    const int last = count - 1;
    leaves[a] = joint;
    leaves[b] = leaves[last];
    --count;
    if (count < 2) break;

    // The moved node keeps its sizes; the joint node is measured afresh.
    if (b != last)
      for (int k = 0; k < count; ++k)
        if (k != b) at(b, k) = at(k, b) = at(last, k);
    for (int k = 0; k < count; ++k)
      if (k != a) measure(a, k);

    for (int i = 0; i < count; ++i) {
      RowBest& r = best[static_cast<size_t>(i)];
      if (i == a || i == b || r.column == a || r.column == b || r.column == last) {
        scanRow(i);
        continue;
      }
      // Only columns a and b changed in this row; the rest still holds no smaller size.
      for (int j : {a, b}) {
        if (j <= i || j >= count) continue;
        const btScalar s = at(i, j);
        if (s < r.size || (s == r.size && j < r.column)) r = {s, j};
      }
    }
  }
}

bool LeftOfAxis(const btDbvtNode* node, const btVector3& org, const btVector3& axis) {
  return btDot(axis, node->volume.Center() - org) <= 0;
}

int Split(btDbvtNode** leaves, int count, const btVector3& org, const btVector3& axis) {
  int begin = 0;
  int end = count;
  for (;;) {
    while (begin != end && LeftOfAxis(leaves[begin], org, axis)) ++begin;
    if (begin == end) break;
    while (begin != end && !LeftOfAxis(leaves[end - 1], org, axis)) --end;
    if (begin == end) break;
    --end;
    btDbvtNode* t = leaves[begin];
    leaves[begin] = leaves[end];
    leaves[end] = t;
    ++begin;
  }
  return begin;
}

btDbvtNode* TopDown(btDbvt& tree, btDbvtNode** leaves, int count) {
  static const btVector3 kAxes[] = {btVector3(1, 0, 0), btVector3(0, 1, 0), btVector3(0, 0, 1)};
  if (count <= 1) return leaves[0];
  if (count <= kBottomUpBlock) {
    BottomUp(tree, leaves, count);
    return leaves[0];
  }
  btDbvtVolume volume = leaves[0]->volume;
  for (int i = 1; i < count; ++i) Merge(volume, leaves[i]->volume, volume);
  const btVector3 org = volume.Center();
  int splitCount[3][2] = {{0, 0}, {0, 0}, {0, 0}};
  for (int i = 0; i < count; ++i) {
    const btVector3 x = leaves[i]->volume.Center() - org;
    for (int j = 0; j < 3; ++j) ++splitCount[j][btDot(x, kAxes[j]) > 0 ? 1 : 0];
  }
  int bestAxis = -1;
  int bestMid = count;
  for (int i = 0; i < 3; ++i) {
    if (splitCount[i][0] > 0 && splitCount[i][1] > 0) {
      const int mid = static_cast<int>(btFabs(btScalar(splitCount[i][0] - splitCount[i][1])));
      if (mid < bestMid) {
        bestAxis = i;
        bestMid = mid;
      }
    }
  }
  const int partition = bestAxis >= 0 ? Split(leaves, count, org, kAxes[bestAxis]) : count / 2 + 1;
  btDbvtNode* node = NewNode(tree);
  node->volume = volume;
  node->childs[0] = TopDown(tree, leaves, partition);
  node->childs[1] = TopDown(tree, leaves + partition, count - partition);
  node->childs[0]->parent = node;
  node->childs[1]->parent = node;
  return node;
}

}  // namespace

void RebuildTopDown(btDbvt& tree) {
  if (!tree.m_root) return;
  std::vector<btDbvtNode*> leaves;
  leaves.reserve(static_cast<size_t>(tree.m_leaves));
  TakeLeaves(tree, tree.m_root, leaves);
  tree.m_root = TopDown(tree, leaves.data(), static_cast<int>(leaves.size()));
}

}  // namespace engine::physics_detail

#include "platform/fx/RoadRibbon.h"

#include <algorithm>

namespace engine {
namespace {

// The four corners of one cross-section: top left, top right, bottom right, bottom left.
struct Section {
  Vec3 corner[4];
  Vec3 right, up;
};

Section MakeSection(Vec3 point, Quat rotation, float halfWidth, float thickness) {
  Section s;
  s.right = rotation * Vec3(1, 0, 0);
  s.up = rotation * Vec3(0, 1, 0);
  s.corner[0] = point - s.right * halfWidth;
  s.corner[1] = point + s.right * halfWidth;
  s.corner[2] = s.corner[1] - s.up * thickness;
  s.corner[3] = s.corner[0] - s.up * thickness;
  return s;
}

// One face of the road between consecutive sections: corners i and j of each, with the normal
// given per section so the surface bends smoothly along the path.
void AddBand(Mesh& m, const std::vector<Section>& sections, int i, int j, Vec3 Section::*normalAxis, float sign) {
  const uint32_t first = static_cast<uint32_t>(m.positions.size());
  for (const Section& s : sections) {
    const Vec3 n = s.*normalAxis * sign;
    m.AddVertex(s.corner[i], n);
    m.AddVertex(s.corner[j], n);
  }
  for (size_t k = 0; k + 1 < sections.size(); ++k) {
    const uint32_t a = first + 2 * static_cast<uint32_t>(k), b = a + 1, c = a + 2, d = a + 3;
    const Vec3 n = m.normals[a];
    // The path may run either way round the section: pick the winding that faces outwards.
    if (glm::dot(glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]), n) >= 0.0f) {
      m.AddTriangle(a, b, c);
      m.AddTriangle(b, d, c);
    } else {
      m.AddTriangle(a, c, b);
      m.AddTriangle(b, c, d);
    }
  }
}

}  // namespace

Mesh BuildRoadRibbon(std::span<const Vec3> points, std::span<const Quat> rotations, float width, float thickness) {
  Mesh m;
  const size_t count = std::min(points.size(), rotations.size());
  if (count < 2) return m;
  const float halfWidth = std::max(0.0f, width) * 0.5f;
  thickness = std::max(0.0f, thickness);
  std::vector<Section> sections;
  sections.reserve(count);
  for (size_t i = 0; i < count; ++i) sections.push_back(MakeSection(points[i], rotations[i], halfWidth, thickness));

  AddBand(m, sections, 0, 1, &Section::up, 1.0f);      // top
  AddBand(m, sections, 3, 2, &Section::up, -1.0f);     // bottom
  AddBand(m, sections, 1, 2, &Section::right, 1.0f);   // right side
  AddBand(m, sections, 0, 3, &Section::right, -1.0f);  // left side
  if (thickness > 0.0f) {
    const Section& a = sections.front();
    const Section& b = sections.back();
    const Vec3 back = SafeNormalize(points[0] - points[1]);
    const Vec3 front = SafeNormalize(points[count - 1] - points[count - 2]);
    m.AddQuad(a.corner[0], a.corner[1], a.corner[2], a.corner[3], back);
    m.AddQuad(b.corner[0], b.corner[1], b.corner[2], b.corner[3], front);
  }
  if (thickness == 0.0f) {
    // A flat ribbon: the bottom and the sides would only double the top.
    Mesh top;
    const size_t topIndices = 6 * (count - 1);
    const size_t topVertices = 2 * count;
    top.positions.assign(m.positions.begin(), m.positions.begin() + topVertices);
    top.normals.assign(m.normals.begin(), m.normals.begin() + topVertices);
    top.indices.assign(m.indices.begin(), m.indices.begin() + topIndices);
    return top;
  }
  return m;
}

}  // namespace engine

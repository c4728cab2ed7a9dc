#include "platform/fx/PrimitiveMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// A ring of latitude on a sphere-like surface: the point on it at a given longitude.
Vec3 RingPoint(float radius, float latitude, float longitude) {
  return Vec3(radius * std::cos(latitude) * std::sin(longitude), radius * std::sin(latitude),
              radius * std::cos(latitude) * std::cos(longitude));
}

// Joins consecutive rings of `segments + 1` vertices (the seam vertex repeated) with quads
// whose front faces away from the axis. With poles, the first and last rings are single points
// repeated: the triangles that would have no area there are left out.
void StitchRings(Mesh& mesh, uint32_t first, int rings, int segments, bool poles) {
  const uint32_t stride = static_cast<uint32_t>(segments + 1);
  for (int r = 0; r + 1 < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const uint32_t a = first + r * stride + s, b = a + 1, c = a + stride, d = c + 1;
      // Ring r is below ring r + 1 and longitude grows towards b: (b - a) x (c - a) points out.
      if (!(poles && r == 0)) mesh.AddTriangle(a, b, c);
      if (!(poles && r + 2 == rings)) mesh.AddTriangle(b, d, c);
    }
}

}  // namespace

const char* PrimitiveName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::None: return "None";
    case PrimitiveType::Box: return "Box";
    case PrimitiveType::Sphere: return "Sphere";
    case PrimitiveType::Capsule: return "Capsule";
    case PrimitiveType::Cylinder: return "Cylinder";
    case PrimitiveType::Plane: return "Plane";
  }
  return "?";
}

Mesh BuildBoxMesh(Vec3 size) {
  const Vec3 h = size * 0.5f;
  Mesh m;
  const std::array<Vec3, 3> axes{Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {1.0f, -1.0f}) {
      const Vec3 n = axes[axis] * sign;
      const Vec3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
      const Vec3 c = n * h;
      const Vec3 du = u * h, dv = v * h;
      m.AddQuad(c - du - dv, c + du - dv, c + du + dv, c - du + dv, n);
    }
  return m;
}

Mesh BuildSphereMesh(float radius, int segments, int rings) {
  return BuildCapsuleMesh(radius, 2.0f * radius, segments, std::max(1, rings / 2));
}

Mesh BuildCapsuleMesh(float radius, float height, int segments, int capRings) {
  segments = std::max(3, segments);
  capRings = std::max(1, capRings);
  const float half = std::max(0.0f, height * 0.5f - radius);
  Mesh m;
  int rings = 0;
  // From the south pole up: the lower cap, then the upper cap, each ring at its own latitude.
  // With half > 0 the two equator rings sit apart and the band between them is the cylinder.
  for (int cap = 0; cap < 2; ++cap)
    for (int r = 0; r <= capRings; ++r) {
      if (cap == 1 && r == 0 && half == 0.0f) continue;  // a sphere shares its equator
      const float lat = cap == 0 ? -kPi / 2 + kPi / 2 * r / capRings : kPi / 2 * r / capRings;
      const float yOffset = cap == 0 ? -half : half;
      for (int s = 0; s <= segments; ++s) {
        const float lon = 2 * kPi * s / segments;
        const Vec3 n = RingPoint(1.0f, lat, lon);
        m.AddVertex(n * radius + Vec3(0, yOffset, 0), n);
      }
      ++rings;
    }
  StitchRings(m, 0, rings, segments, true);
  return m;
}

Mesh BuildCylinderMesh(float radius, float height, int segments) {
  segments = std::max(3, segments);
  const float h = height * 0.5f;
  Mesh m;
  for (int ring = 0; ring < 2; ++ring)
    for (int s = 0; s <= segments; ++s) {
      const float lon = 2 * kPi * s / segments;
      const Vec3 n(std::sin(lon), 0, std::cos(lon));
      m.AddVertex(n * radius + Vec3(0, ring == 0 ? -h : h, 0), n);
    }
  StitchRings(m, 0, 2, segments, false);
  for (float sign : {-1.0f, 1.0f}) {
    const Vec3 n(0, sign, 0);
    const uint32_t centre = m.AddVertex(Vec3(0, sign * h, 0), n);
    const uint32_t first = static_cast<uint32_t>(m.positions.size());
    for (int s = 0; s <= segments; ++s) {
      const float lon = 2 * kPi * s / segments;
      m.AddVertex(Vec3(std::sin(lon) * radius, sign * h, std::cos(lon) * radius), n);
    }
    for (int s = 0; s < segments; ++s) {
      const uint32_t a = first + s, b = a + 1;
      if (glm::dot(glm::cross(m.positions[a] - m.positions[centre], m.positions[b] - m.positions[centre]), n) >= 0)
        m.AddTriangle(centre, a, b);
      else
        m.AddTriangle(centre, b, a);
    }
  }
  return m;
}

Mesh BuildPlaneMesh(float width, float depth) {
  Mesh m;
  const float x = width * 0.5f, z = depth * 0.5f;
  m.AddQuad(Vec3(-x, 0, -z), Vec3(x, 0, -z), Vec3(x, 0, z), Vec3(-x, 0, z), Vec3(0, 1, 0));
  return m;
}

const std::shared_ptr<const Mesh>& PrimitiveMesh(PrimitiveType type) {
  static const std::array<std::shared_ptr<const Mesh>, 6> meshes{
      nullptr,
      std::make_shared<const Mesh>(BuildBoxMesh(Vec3(1.0f))),
      // Few triangles: lighting is per pixel, so round things stay round, and a software
      // renderer pays for every vertex.
      std::make_shared<const Mesh>(BuildSphereMesh(0.5f, 20, 12)),
      std::make_shared<const Mesh>(BuildCapsuleMesh(0.5f, 2.0f, 20, 5)),
      std::make_shared<const Mesh>(BuildCylinderMesh(0.5f, 2.0f, 20)),
      std::make_shared<const Mesh>(BuildPlaneMesh(10.0f, 10.0f)),
  };
  return meshes[static_cast<size_t>(type)];
}

}  // namespace engine

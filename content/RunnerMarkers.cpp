/*
 * Builds the meshes for two runner marks and hangs each mark on a runner as a child object, so it
 * moves with its parent. Both shapes are laid out from points on circles round the vertical axis.
 * The player's ring and the crown are each built on first use and then shared by every marker,
 * while each marker gets a material of its own.
 */
#include "content/RunnerMarkers.h"

#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/fx/Material.h"
#include "platform/fx/MeshRenderer.h"

namespace content {

using engine::Vec3;
using engine::Vec4;

namespace {

// Angle 0 points along +Z, the way runners face, and a quarter turn points along +X.
Vec3 OnCircle(float radius, float angle, float y) { return Vec3(radius * std::sin(angle), y, radius * std::cos(angle)); }

// Both faces of a triangle, so the crown's points read from behind as well.
void AddTwoSidedTriangle(engine::Mesh& mesh, Vec3 a, Vec3 b, Vec3 c) {
  // The corners must not lie on one line: their cross product would be zero and could not be
  // normalised.
  const Vec3 normal = glm::normalize(glm::cross(b - a, c - a));
  const uint32_t i = mesh.AddVertex(a, normal), j = mesh.AddVertex(b, normal), k = mesh.AddVertex(c, normal);
  mesh.AddTriangle(i, j, k);
  // The back needs its own vertices because its normal is the opposite one; the last two corners
  // swap places to reverse the winding.
  const uint32_t l = mesh.AddVertex(a, -normal), m = mesh.AddVertex(b, -normal), n = mesh.AddVertex(c, -normal);
  mesh.AddTriangle(l, n, m);
}

}  // namespace

std::shared_ptr<const engine::Mesh> GroundRingMesh(float innerRadius, float outerRadius, int segments) {
  auto mesh = std::make_shared<engine::Mesh>();
  // Fewer than three segments cannot enclose an area, so three is the floor here and in the loop.
  // With 32 segments each step is 11.25 degrees.
  const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(std::max(segments, 3));
  for (int i = 0; i < std::max(segments, 3); ++i) {
    const float a0 = step * static_cast<float>(i), a1 = a0 + step;
    mesh->AddQuad(OnCircle(innerRadius, a0, 0), OnCircle(outerRadius, a0, 0), OnCircle(outerRadius, a1, 0),
                  OnCircle(innerRadius, a1, 0), Vec3(0, 1, 0));
  }
  return mesh;
}

std::shared_ptr<const engine::Mesh> CrownMesh() {
  static const std::shared_ptr<const engine::Mesh> crown = [] {
    auto mesh = std::make_shared<engine::Mesh>();
    constexpr int kPoints = 5;
    constexpr int kSides = 10;  // two band faces under each point
    constexpr float kRadius = 0.26f, kBand = 0.14f, kPointHeight = 0.2f;
    const float step = 2.0f * std::numbers::pi_v<float> / kSides;
    for (int i = 0; i < kSides; ++i) {
      const float a0 = step * static_cast<float>(i), a1 = a0 + step, mid = 0.5f * (a0 + a1);
      const Vec3 out = OnCircle(1.0f, mid, 0.0f);
      const Vec3 p0 = OnCircle(kRadius, a0, 0), p1 = OnCircle(kRadius, a1, 0);
      const Vec3 q0 = OnCircle(kRadius, a0, kBand), q1 = OnCircle(kRadius, a1, kBand);
      mesh->AddQuad(p0, p1, q1, q0, out);
      mesh->AddQuad(p0, p1, q1, q0, -out);
    }
    for (int i = 0; i < kPoints; ++i) {
      const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kPoints;
      // A point spans two band faces: the first runs from 0 to 72 degrees with its tip above 36,
      // so its feet meet the band's corners.
      const float a1 = a0 + 2.0f * step, mid = a0 + step;
      AddTwoSidedTriangle(*mesh, OnCircle(kRadius, a0, kBand), OnCircle(kRadius, a1, kBand),
                          OnCircle(kRadius, mid, kBand + kPointHeight));
    }
    return mesh;
  }();
  return crown;
}

engine::GameObject* AddPlayerRing(engine::GameObject& runner, Vec4 color) {
  static const std::shared_ptr<const engine::Mesh> ring = GroundRingMesh(0.62f, 0.9f, 32);
  engine::GameObject* marker = runner.GetScene().CreateObject("Player Ring", &runner);
  marker->GetTransform().SetLocalPosition(Vec3(0, 0.05f, 0));  // just over the road, never in it
  auto* renderer = marker->AddComponent<engine::MeshRenderer>(ring);
  renderer->SetSharedMaterial(engine::Material::Create(color, "Player Ring"));
  return marker;
}

engine::GameObject* AddLeaderCrown(engine::GameObject& runner) {
  engine::GameObject* marker = runner.GetScene().CreateObject("Leader Marker", &runner);
  marker->GetTransform().SetLocalPosition(Vec3(0, 1.92f, 0));  // worn on the head
  auto* crown = marker->AddComponent<engine::MeshRenderer>(CrownMesh());
  crown->SetSharedMaterial(engine::Material::Create(Vec4(1.0f, 0.82f, 0.1f, 1.0f), "Leader"));
  // Starts hidden, since nobody leads before the race is measured.
  marker->SetActive(false);
  return marker;
}

}  // namespace content

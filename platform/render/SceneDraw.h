#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/GpuMeshCache.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/StreamBuffer.h"
#include "platform/render/TextDraw.h"

namespace engine {

class Camera;
class MeshRenderer;
class Scene;

// Draws the 3D world of a scene through its first camera: opaque meshes and rope strips, the
// blob shadows over them, the sky where nothing covers it, then see-through meshes back to
// front, particle billboards and world text labels. Light is one sun plus a sky/ground ambient;
// things that move cast a soft blob shadow on the opaque surfaces under them; far things fade
// into the horizon colour.
class SceneDraw {
 public:
  struct Counts {
    int meshes = 0;
    int strips = 0;
    int billboards = 0;
    int labels = 0;
    int blobShadows = 0;
    int shadowPasses = 0;  // patches of screen the blob shadows were drawn in
    int culled = 0;  // out of view or past the fog
  };

  SceneDraw() = default;
  ~SceneDraw();
  SceneDraw(const SceneDraw&) = delete;
  SceneDraw& operator=(const SceneDraw&) = delete;

  bool Init(GlProfile profile, TextDraw* text, std::string* error);
  // Into the bound framebuffer, `size` pixels. Without a camera only the sky's horizon colour.
  void Draw(Scene& scene, Vec2 size);
  const Counts& LastCounts() const { return counts_; }

 private:
  // One mesh renderer to draw this frame.
  struct Item {
    const GpuMeshCache::Entry* mesh;
    uint64_t meshId;  // sorts runs by mesh the same way on every run (never by address)
    Mat4 model;
    Vec4 color;
    float distance;  // from the eye, for sorting see-through things
    bool caster;
    bool mirrored;  // a negative scale turns its triangles round
  };
  // What one frame draws, sorted out of the scene's mesh renderers.
  struct DrawList {
    std::vector<Item> opaque;
    std::vector<Item> transparent;
    std::vector<MeshRenderer*> strips;
    // Every blob shadow caster, in view or not (its shadow may be): distance from the eye, and
    // the blob (centre x, floor y, centre z, radius).
    std::vector<std::pair<float, Vec4>> casters;
  };
  DrawList Gather(Scene& scene, const Mat4& viewProjection, Vec3 eye, float fogEnd);
  // Keeps the nearest casters' blobs, as many as the shader takes.
  void KeepNearestBlobShadows(std::vector<std::pair<float, Vec4>>& casters);
  void DrawOpaque(Scene& scene, DrawList& list, const Mat4& viewProjection, Vec3 eye);
  void DrawSeeThrough(Scene& scene, DrawList& list, const Mat4& view, const Mat4& viewProjection, Vec3 eye);
  void DrawSky(Scene& scene, const Mat4& viewProjection, Vec3 cameraPosition);
  void SetLighting(ShaderProgram& program, Scene& scene, Vec3 cameraPosition, const Mat4& viewProjection);
  // Draws items as runs of instances of one mesh each, in the order given.
  void DrawItems(const std::vector<Item>& items);
  void UploadInstances(const std::vector<Item>& items);
  void DrawRuns(const std::vector<Item>& items, size_t begin, size_t end);
  // Darkens the opaque surfaces under the kept blobs, after they are drawn and lit.
  void DrawBlobShadows(Scene& scene, const std::vector<Item>& opaque, const Mat4& viewProjection, Vec3 eye, Vec2 size);
  // Strips and billboards use the mesh shader with one fixed instance: identity, white.
  void SetFixedInstance(Vec4 color) const;
  void DrawStrips(Scene& scene, const std::vector<MeshRenderer*>& strips, Vec3 cameraPosition, const Mat4& viewProjection);
  void DrawBillboards(Scene& scene, const Mat4& view);
  void DrawLabels(Scene& scene, const Mat4& viewProjection);

  ShaderProgram mesh_;        // opaque meshes
  ShaderProgram strip_;       // rope strips, lit per pixel
  ShaderProgram seeThrough_;  // see-through meshes and billboards, with their blob shadows
  ShaderProgram shadow_;
  ShaderProgram sky_;
  GpuMeshCache meshes_;
  StreamBuffer stream_;
  unsigned int instanceBuffer_ = 0;
  size_t instanceCapacity_ = 0;
  std::vector<float> instances_;
  unsigned int emptyVao_ = 0;
  TextDraw* text_ = nullptr;
  std::vector<Vec4> blobs_;
  std::vector<Item> receivers_;  // the shadow pass's redrawn surfaces, group after group
  static constexpr int kInstanceFloats = 30;
  std::vector<float> vertices_;
  std::vector<uint32_t> indices_;
  Counts counts_;
  uint64_t frames_ = 0;
};

}  // namespace engine

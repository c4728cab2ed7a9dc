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

// Draws the 3D world of a scene through its first camera: the sky, then opaque meshes, rope
// strips, see-through meshes back to front, particle billboards and world text labels. Light
// is one sun plus a sky/ground ambient; things that move cast a soft blob shadow on what is
// under them; far things fade into the horizon colour.
class SceneDraw {
 public:
  struct Counts {
    int meshes = 0;
    int strips = 0;
    int billboards = 0;
    int labels = 0;
    int blobShadows = 0;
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
  void DrawSeeThrough(Scene& scene, DrawList& list, const Mat4& view, const Mat4& viewProjection);
  void DrawSky(Scene& scene, const Mat4& viewProjection, Vec3 cameraPosition);
  void SetLighting(Scene& scene, Vec3 cameraPosition);
  // Draws items as runs of instances of one mesh each, in the order given.
  void DrawItems(const std::vector<Item>& items);
  // Strips and billboards use the mesh shader with one fixed instance: identity, white.
  void SetFixedInstance(Vec4 color) const;
  void DrawStrips(const std::vector<MeshRenderer*>& strips, Vec3 cameraPosition);
  void DrawBillboards(Scene& scene, const Mat4& view);
  void DrawLabels(Scene& scene, const Mat4& viewProjection);

  ShaderProgram mesh_;
  ShaderProgram sky_;
  GpuMeshCache meshes_;
  StreamBuffer stream_;
  unsigned int instanceBuffer_ = 0;
  size_t instanceCapacity_ = 0;
  std::vector<float> instances_;
  unsigned int emptyVao_ = 0;
  TextDraw* text_ = nullptr;
  std::vector<Vec4> blobs_;
  std::vector<float> vertices_;
  std::vector<uint32_t> indices_;
  Counts counts_;
  uint64_t frames_ = 0;
};

}  // namespace engine

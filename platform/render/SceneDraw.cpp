/*
 * Draws a scene's 3D world in passes that depend on each other's order. Draw gathers the enabled
 * mesh renderers into lists of opaque, transparent and strip items, and picks the blob shadows.
 * Opaque surfaces go first and fill the depth buffer; the shadow pass then darkens those same
 * surfaces, the sky fills what is left, and see-through meshes, particles and labels blend on top.
 * Meshes are drawn instanced from one shared instance buffer, while strips and particles are built
 * on the CPU each frame and sent through stream_. The passes share GL state, so each sets what it
 * needs and undoes what would upset a later one.
 */
#include "platform/render/SceneDraw.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/fx/ParticleRenderer.h"
#include "platform/fx/RenderSettings.h"
#include "platform/fx/VisualPoses.h"
#include "platform/render/BlobShadows.h"
#include "platform/render/Shaders.h"
#include "platform/ui/WorldTextLabel.h"

namespace engine {
namespace {

// Null when the scene has no camera registry or the registry has no camera; Draw then clears to
// the horizon's colour and stops.
Camera* SceneCamera(Scene& scene) {
  CameraRegistry* registry = scene.FindExtension<CameraRegistry>();
  return registry ? registry->FirstCamera() : nullptr;
}

Mat4 DrawMatrix(const Transform& t) {
  // Exists is asked before Get, so a scene can also be drawn with no engine; the transform's own
  // matrix is then used, as it is when there is no VisualPoses service.
  if (VisualPoses* poses = Engine::Exists() ? Engine::Get().FindService<VisualPoses>() : nullptr)
    return poses->DrawMatrix(t);
  return t.LocalToWorld();
}

// The world-space box around a mesh's bounds under a matrix.
MeshBounds WorldBounds(const MeshBounds& local, const Mat4& m) {
  // The box starts inside out, so the first corner replaces both ends.
  MeshBounds out{Vec3(1e30f), Vec3(-1e30f)};
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose min or max on each axis: i = 5 (binary 101) is the corner max x, min y,
    // max z. All eight are needed because a rotation can make any of them the outermost.
    const Vec3 corner((i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                      (i & 4) ? local.max.z : local.min.z);
    const Vec3 w = Vec3(m * Vec4(corner, 1.0f));
    out.min = glm::min(out.min, w);
    out.max = glm::max(out.max, w);
  }
  return out;
}

// The six planes of the view volume, normals pointing in: a point p is inside a plane when
// dot(normal, p) + w >= 0.
using Frustum = std::array<Vec4, 6>;

Frustum FrustumOf(const Mat4& m) {
  // glm stores columns first, so a row is gathered across the four columns. Clip space keeps -w <=
  // x <= w, which gives the planes row 3 + row 0 and row 3 - row 0, and likewise for y and z.
  const auto row = [&m](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  Frustum planes{row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  // Unit normals make dot(normal, p) + w a distance in world units, which InView compares with a
  // radius. The floor keeps a degenerate matrix from dividing by zero.
  for (Vec4& p : planes) p /= std::max(glm::length(Vec3(p)), 1e-12f);
  return planes;
}

// Whether a mesh under a matrix can show: its bounding sphere touches the view volume and is
// not wholly beyond the end of the fog (where it would be the horizon's colour anyway).
bool InView(const Frustum& frustum, const MeshBounds& local, const Mat4& model, Vec3 eye, float fogEnd) {
  const Vec3 centre = Vec3(model * Vec4(local.Center(), 1.0f));
  // The longest column is the largest axis scale. Bounds of size (2, 2, 1) have a diagonal of 3,
  // so at scale 2 the radius is 3 * 0.5 * 2 = 3.
  const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
  const float radius = glm::length(local.Size()) * 0.5f * scale;
  for (const Vec4& p : frustum)
    if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
  // A negative fogEnd turns the fog test off. Otherwise the sphere's nearest point counts: at
  // distance 105 with radius 10 and fog ending at 100, 95 <= 100 and the mesh is kept.
  return fogEnd < 0.0f || glm::length(centre - eye) - radius <= fogEnd;
}

}  // namespace

// Needs the GL context that Init ran on to be current. The names stay 0 until Init has succeeded,
// and are then skipped.
SceneDraw::~SceneDraw() {
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

// Stops at the first shader that fails to build, with its reason in *error; the buffers are made
// once all five have built. `text` is kept as a plain pointer, so it must outlive the drawing;
// when null, labels are left out.
bool SceneDraw::Init(GlProfile profile, TextDraw* text, std::string* error) {
  text_ = text;
  const std::string vertex = shaders::WithLighting(shaders::kMeshVertex);
  if (!mesh_.Build(profile, vertex.c_str(), shaders::kMeshFragment, error)) return false;
  const std::string seeThrough = shaders::WithBlobShadows((std::string(shaders::kBlobShadowsDefine) + shaders::kMeshFragment).c_str());
  if (!seeThrough_.Build(profile, vertex.c_str(), seeThrough.c_str(), error)) return false;
  const std::string strip = shaders::WithLighting((std::string(shaders::kLitPerPixelDefine) + shaders::kMeshFragment).c_str());
  if (!strip_.Build(profile, vertex.c_str(), strip.c_str(), error)) return false;
  if (!shadow_.Build(profile, vertex.c_str(), shaders::WithBlobShadows(shaders::kBlobShadowFragment).c_str(), error))
    return false;
  if (!sky_.Build(profile, shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
  // Ten floats a vertex: position, normal, colour. DrawStrips and DrawBillboards divide by 10 to
  // count vertices, so a change here must be made there too.
  stream_.Create({3, 3, 4});
  glGenBuffers(1, &instanceBuffer_);
  // The sky is drawn without vertex buffers, but a core profile still demands a bound vertex
  // array.
  glGenVertexArrays(1, &emptyVao_);
  return true;
}

void SceneDraw::DrawSky(Scene& scene, const Mat4& viewProjection, Vec3 cameraPosition) {
  const RenderSettings& s = RenderSettings::Of(scene);
  // On the far plane after the opaque world: the depth test keeps it to the pixels nothing
  // covered, so the ground is not drawn over a sky first.
  glEnable(GL_DEPTH_TEST);
  // A sky at the far plane has the same depth as the cleared buffer, so GL_LESS would reject it
  // everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  sky_.Use();
  sky_.Set("uInverseViewProjection", glm::inverse(viewProjection));
  sky_.Set("uCameraPosition", cameraPosition);
  sky_.Set("uSkyTop", s.skyTop);
  sky_.Set("uSkyHorizon", s.skyHorizon);
  sky_.Set("uGround", s.groundColor);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glEnable(GL_CULL_FACE);
}

// Leaves the program in use, which the drawing helpers rely on, as they bind none themselves.
// Uniforms belong to one program, so every lit program needs its own call each frame.
void SceneDraw::SetLighting(ShaderProgram& program, Scene& scene, Vec3 cameraPosition, const Mat4& viewProjection) {
  const RenderSettings& s = RenderSettings::Of(scene);
  program.Use();
  program.Set("uViewProjection", viewProjection);
  program.Set("uCameraPosition", cameraPosition);
  // A sun direction that normalises to zero is replaced by straight down.
  program.Set("uSunDirection", SafeNormalize(s.sunDirection) == Vec3(0.0f) ? Vec3(0, -1, 0) : SafeNormalize(s.sunDirection));
  program.Set("uSunColor", s.sunColor * s.sunIntensity);
  program.Set("uAmbientSky", s.ambientSky);
  program.Set("uAmbientGround", s.ambientGround);
  program.Set("uFogColor", s.skyHorizon);
  // Without fog the range is (0, 0), the same signal the shadow shader is given.
  program.Set("uFogRange", s.fog ? Vec2(s.fogStart, s.fogEnd) : Vec2(0.0f));
  program.Set("uUnlit", 0.0f);
}

// Gives strips and billboards the instance inputs that meshes read from a buffer: identity model
// matrix (locations 3 to 6), identity normal matrix (7 to 9), colour (10) and no shadow (11).
// Their vertices are already in world space. GL uses these constant values where an attribute's
// array is off.
void SceneDraw::SetFixedInstance(Vec4 color) const {
  for (int c = 0; c < 4; ++c) glVertexAttrib4f(3 + c, c == 0, c == 1, c == 2, c == 3);
  for (int c = 0; c < 3; ++c) glVertexAttrib3f(7 + c, c == 0, c == 1, c == 2);
  glVertexAttrib4f(10, color.r, color.g, color.b, color.a);
  glVertexAttrib1f(11, 0.0f);
}

// Each item becomes 30 floats in the order DrawRuns points its attributes at, with offsets 0, 16,
// 25 and 29, so kInstanceFloats and both methods must change together. Item 2 starts at float 60.
void SceneDraw::UploadInstances(const std::vector<Item>& items) {
  // Every instance's data in one buffer: model (16), normal matrix (9), colour (4), shadowed (1).
  instances_.clear();
  instances_.reserve(items.size() * kInstanceFloats);
  for (const Item& item : items) {
    // The inverse transpose keeps normals at right angles to their surface when the scale differs
    // between axes.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
    const float* m = &item.model[0][0];
    instances_.insert(instances_.end(), m, m + 16);
    const float* n = &normal[0][0];
    instances_.insert(instances_.end(), n, n + 9);
    instances_.insert(instances_.end(), {item.color.r, item.color.g, item.color.b, item.color.a});
    // Casters do not darken themselves or each other: a runner's parts stay clean.
    instances_.push_back(item.caster ? 0.0f : 1.0f);
  }
  // Stays bound on return: glVertexAttribPointer in DrawRuns records whichever array buffer is
  // bound at that moment.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const size_t bytes = instances_.size() * sizeof(float);
  if (bytes > instanceCapacity_) {
    // Growing at least twofold keeps reallocations rare: with 1200 bytes held (10 items), an 11th
    // needs 1320 and the buffer becomes 2400.
    instanceCapacity_ = std::max(bytes, 2 * instanceCapacity_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
}

// Draws items[begin, end) with one instanced call per run of neighbours sharing mesh and
// mirroring; A A B A takes three calls. UploadInstances must have been given this same vector
// last, since an item's index is also its place in the buffer.
void SceneDraw::DrawRuns(const std::vector<Item>& items, size_t begin, size_t end) {
  constexpr GLsizei stride = kInstanceFloats * sizeof(float);
  for (size_t first = begin; first < end;) {
    size_t last = first + 1;
    while (last < end && items[last].mesh == items[first].mesh && items[last].mirrored == items[first].mirrored) ++last;
    const GpuMeshCache::Entry& mesh = *items[first].mesh;
    glBindVertexArray(mesh.vao);
    // The run's instances start here: GL 3.3 and ES 3.0 have no base instance, so the
    // attributes are pointed at the run's first instance instead.
    const uintptr_t base = first * stride;
    // Byte offsets into the bound buffer, passed as pointers as GL expects. For a run starting at
    // item 2, at(16) is 2 * 120 + 64 = 304.
    const auto at = [base](int floats) { return reinterpret_cast<const void*>(base + floats * sizeof(float)); };
    for (int c = 0; c < 4; ++c) glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride, at(4 * c));
    for (int c = 0; c < 3; ++c) glVertexAttribPointer(7 + c, 3, GL_FLOAT, GL_FALSE, stride, at(16 + 3 * c));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, at(25));
    glVertexAttribPointer(11, 1, GL_FLOAT, GL_FALSE, stride, at(29));
    // Mirroring reverses the winding of triangles, so the front face is switched as well;
    // otherwise culling would remove the visible side.
    glFrontFace(items[first].mirrored ? GL_CCW : GL_CW);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(last - first));
    first = last;
  }
  glFrontFace(GL_CW);
}

void SceneDraw::DrawItems(const std::vector<Item>& items) {
  if (items.empty()) return;
  UploadInstances(items);
  DrawRuns(items, 0, items.size());
  // Counts meshes, not draw calls.
  counts_.meshes += static_cast<int>(items.size());
}

// Relies on DrawOpaque having run: it filled the depth buffer, and it sorted `opaque` by mesh, so
// the receivers copied in that order still form runs.
void SceneDraw::DrawBlobShadows(Scene& scene, const std::vector<Item>& opaque, const Mat4& viewProjection, Vec3 eye, Vec2 size) {
  if (blobs_.empty()) return;
  const std::vector<BlobGroup> groups = GroupBlobs(blobs_, viewProjection, size);
  if (groups.empty()) return;
  // Each group redraws the opaque surfaces that reach into one of its blobs' boxes, inside the
  // group's patch of screen only: the shadow costs the pixels it can fall on.
  std::vector<MeshBounds> bounds;
  bounds.reserve(opaque.size());
  for (const Item& item : opaque) bounds.push_back(WorldBounds(item.mesh->bounds, item.model));
  receivers_.clear();
  std::vector<size_t> ends;
  // All groups' receivers lie one after another in receivers_, and ends[g] is where group g stops.
  // With 3, 0 and 2 receivers the ends are 3, 3, 5, and the middle group is skipped. A surface can
  // be listed under several groups.
  for (const BlobGroup& g : groups) {
    for (size_t i = 0; i < opaque.size(); ++i) {
      if (opaque[i].caster) continue;
      for (const MeshBounds& reach : g.reaches)
        if (BoxesOverlap(bounds[i], reach)) {
          receivers_.push_back(opaque[i]);
          // One box reached is enough: a second entry in the same group would darken the surface
          // twice.
          break;
        }
    }
    ends.push_back(receivers_.size());
  }
  if (receivers_.empty()) return;

  const RenderSettings& s = RenderSettings::Of(scene);
  glEnable(GL_DEPTH_TEST);
  // The surfaces are redrawn at the depth they already have, so equal depths must pass. The shadow
  // program shares the mesh program's vertex source.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // The result is source + destination * source alpha, and the target's alpha is kept. A fragment
  // of colour 0.1 and alpha 0.6 over 0.5 gives 0.1 + 0.3 = 0.4.
  glBlendFuncSeparate(GL_ONE, GL_SRC_ALPHA, GL_ZERO, GL_ONE);
  glEnable(GL_SCISSOR_TEST);
  shadow_.Use();
  shadow_.Set("uViewProjection", viewProjection);
  shadow_.Set("uCameraPosition", eye);
  shadow_.Set("uFogColor", s.skyHorizon);
  shadow_.Set("uFogRange", s.fog ? Vec2(s.fogStart, s.fogEnd) : Vec2(0.0f));
  shadow_.Set("uBlobStrength", s.blobShadowStrength);
  UploadInstances(receivers_);
  size_t begin = 0;
  for (size_t g = 0; g < groups.size(); ++g) {
    const ScreenRect& r = groups[g].rect;
    if (ends[g] > begin) {
      glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
      shadow_.SetArray("uBlobs", groups[g].blobs.data(), static_cast<int>(groups[g].blobs.size()));
      shadow_.Set("uBlobCount", static_cast<int>(groups[g].blobs.size()));
      DrawRuns(receivers_, begin, ends[g]);
      ++counts_.shadowPasses;
    }
    begin = ends[g];
  }
  // Left on, the scissor would cut the sky and everything after it to the last group's patch.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void SceneDraw::DrawStrips(Scene& scene, const std::vector<MeshRenderer*>& strips, Vec3 cameraPosition, const Mat4& viewProjection) {
  if (strips.empty()) return;
  // Lit per pixel: a strip's normals lean to its edges, so it shades as a round strand.
  SetLighting(strip_, scene, cameraPosition, viewProjection);
  // The ribbon is turned to the eye point by point, and its winding depends on which way the
  // points run, so both sides are drawn.
  glDisable(GL_CULL_FACE);
  for (MeshRenderer* r : strips) {
    const std::vector<Vec3>& p = r->StripPoints();
    const float half = r->StripWidth() * 0.5f;
    vertices_.clear();
    indices_.clear();
    for (size_t i = 0; i < p.size(); ++i) {
      // The direction runs from the previous point to the next; at either end the point itself
      // stands in for the missing neighbour.
      const Vec3 tangent = SafeNormalize(p[std::min(i + 1, p.size() - 1)] - p[i > 0 ? i - 1 : 0]);
      const Vec3 toEye = SafeNormalize(cameraPosition - p[i]);
      Vec3 side = SafeNormalize(glm::cross(tangent, toEye));
      // The cross product vanishes when the strip runs straight at the eye or its points coincide;
      // any fixed side then keeps the vertices finite.
      if (side == Vec3(0.0f)) side = Vec3(1, 0, 0);
      // Lit as a round strand: the normal leans to each edge.
      for (float sign : {-1.0f, 1.0f}) {
        const Vec3 v = p[i] + side * (sign * half);
        // 0.7 sideways for 1 towards the eye tilts the normal about 35 degrees.
        const Vec3 n = SafeNormalize(toEye + side * (sign * 0.7f));
        vertices_.insert(vertices_.end(), {v.x, v.y, v.z, n.x, n.y, n.z, 1.0f, 1.0f, 1.0f, 1.0f});
      }
      if (i + 1 < p.size()) {
        const uint32_t a = static_cast<uint32_t>(2 * i);
        // Point i owns vertices 2i and 2i + 1. For i = 1 the quad to the next point is the
        // triangles 2 3 4 and 3 5 4.
        indices_.insert(indices_.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
      }
    }
    SetFixedInstance(r->GetSharedMaterial()->Color());
    stream_.Fill(vertices_.data(), vertices_.size() / 10, indices_.data(), indices_.size());
    stream_.Draw(indices_.size());
    ++counts_.strips;
  }
  glEnable(GL_CULL_FACE);
}

// Must run while seeThrough_ is in use, as it sets a uniform on it without binding it.
void SceneDraw::DrawBillboards(Scene& scene, const Mat4& view) {
  // The rows of the view matrix's rotation are the camera's axes in world space, so offsets along
  // right and up give quads that face the camera with no rotation per particle.
  const Vec3 right(view[0][0], view[1][0], view[2][0]);
  const Vec3 up(view[0][1], view[1][1], view[2][1]);
  const Vec3 toEye = -Vec3(view[0][2], view[1][2], view[2][2]);
  bool any = false;
  for (ParticleRenderer* r : scene.FindObjectsOfType<ParticleRenderer>()) {
    if (!r->IsEnabled() || r->Particles().empty()) continue;
    // State is changed at the first renderer that has particles, so a scene without them costs
    // nothing here.
    if (!any) {
      glDisable(GL_CULL_FACE);
      glEnable(GL_BLEND);
      glDepthMask(GL_FALSE);
      seeThrough_.Set("uUnlit", 1.0f);
      any = true;
    }
    vertices_.clear();
    indices_.clear();
    for (const Billboard& b : r->Particles()) {
      const uint32_t base = static_cast<uint32_t>(vertices_.size() / 10);
      const float h = b.size * 0.5f;
      const std::array<Vec2, 4> corners{Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)};
      for (Vec2 c : corners) {
        const Vec3 v = b.position + (right * c.x + up * c.y) * h;
        vertices_.insert(vertices_.end(), {v.x, v.y, v.z, toEye.x, toEye.y, toEye.z, b.color.r, b.color.g, b.color.b, b.color.a});
      }
      indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
      ++counts_.billboards;
    }
    SetFixedInstance(r->GetSharedMaterial()->Color());
    stream_.Fill(vertices_.data(), vertices_.size() / 10, indices_.data(), indices_.size());
    stream_.Draw(indices_.size());
  }
  if (any) {
    seeThrough_.Set("uUnlit", 0.0f);
    glEnable(GL_CULL_FACE);
  }
}

void SceneDraw::DrawLabels(Scene& scene, const Mat4& viewProjection) {
  if (!text_) return;
  const std::vector<WorldTextLabel*> labels = scene.FindObjectsOfType<WorldTextLabel>();
  if (labels.empty()) return;
  // The flip along X below reverses the winding, and culling could drop the text.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  for (WorldTextLabel* label : labels) {
    if (!label->IsEnabled() || label->text.empty()) continue;
    // Laid out along -X: seen from the label's +Z side, looking back along -Z, that is the
    // reader's left-to-right.
    const Mat4 model = DrawMatrix(label->GetTransform()) * glm::scale(Mat4(1.0f), Vec3(-1.0f, 1.0f, 1.0f));
    // The outline is 6% of the text size: a label of size 0.5 gets 0.03.
    text_->DrawLine(viewProjection * model, label->text, label->size, Vec2(0.0f), label->alignment, label->color,
                    TextDraw::OutlineColorFor(label->color), label->size * 0.06f);
    ++counts_.labels;
  }
  glEnable(GL_CULL_FACE);
}

void SceneDraw::Draw(Scene& scene, Vec2 size) {
  counts_ = Counts{};
  const RenderSettings& settings = RenderSettings::Of(scene);
  Camera* camera = SceneCamera(scene);
  if (!camera) {
    glClearColor(settings.skyHorizon.r, settings.skyHorizon.g, settings.skyHorizon.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  const Mat4 view = camera->ViewMatrix();
  // A size without height would divide by zero, so the aspect falls back to 1.
  const Mat4 projection = camera->ProjectionMatrix(size.y > 0.0f ? size.x / size.y : 1.0f);
  const Mat4 viewProjection = projection * view;
  const Vec3 eye = camera->GetTransform().Position();

  // Colour is not cleared: opaque surfaces and the sky together cover the view. Clearing depth
  // works only with depth writes on, which is why they are turned back on at the end.
  glClear(GL_DEPTH_BUFFER_BIT);
  // A fog range that is off or reversed gives -1, so nothing is culled by distance: start 50 with
  // end 40 counts as no fog.
  const float fogEnd = settings.fog && settings.fogEnd > settings.fogStart ? settings.fogEnd : -1.0f;
  DrawList list = Gather(scene, viewProjection, eye, fogEnd);
  // Has to come before the shadow and see-through passes, which both read blobs_.
  KeepNearestBlobShadows(list.casters);
  DrawOpaque(scene, list, viewProjection, eye);
  DrawBlobShadows(scene, list.opaque, viewProjection, eye, size);
  DrawSky(scene, viewProjection, eye);
  DrawSeeThrough(scene, list, view, viewProjection, eye);

  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  // Sweeping waits until the frame's draws are issued, because the list's items point at cache
  // entries that a sweep may free.
  if (++frames_ % 300 == 0) meshes_.Sweep();
}

SceneDraw::DrawList SceneDraw::Gather(Scene& scene, const Mat4& viewProjection, Vec3 eye, float fogEnd) {
  const Frustum frustum = FrustumOf(viewProjection);
  DrawList list;
  for (MeshRenderer* r : scene.FindObjectsOfType<MeshRenderer>()) {
    if (!r->IsEnabled()) continue;
    if (r->DrawsStrip()) {
      list.strips.push_back(r);
      continue;
    }
    const std::shared_ptr<const Mesh>& mesh = r->GetMesh();
    // Fetched before the view test, which needs the entry's bounds, so a mesh out of view is
    // uploaded too. The pointer stays good while later meshes are added, as std::unordered_map
    // does not move its elements on insertion.
    const GpuMeshCache::Entry* gpu = meshes_.Get(mesh);
    if (!gpu) continue;
    const Mat4 model = DrawMatrix(r->GetTransform());
    const float distance = glm::length(Vec3(model[3]) - eye);
    const bool caster = r->CastsBlobShadow();
    // Casters are noted before culling: one just outside the view can still throw its shadow into
    // it.
    if (caster) {
      const MeshBounds b = WorldBounds(gpu->bounds, model);
      const Vec3 c = b.Center();
      // The blob sits at the bottom centre of the world box, a little wider than its longer side:
      // a footprint of 1.0 by 0.6 gives radius 0.55. The floor of 0.05 keeps thin meshes from a
      // radius of zero.
      const float radius = 0.55f * std::max(b.Size().x, b.Size().z);
      list.casters.emplace_back(distance, Vec4(c.x, b.min.y, c.z, std::max(radius, 0.05f)));
    }
    if (!InView(frustum, gpu->bounds, model, eye, fogEnd)) {
      ++counts_.culled;
      continue;
    }
    const Vec4 color = r->GetSharedMaterial()->Color();
    // A negative determinant means the matrix mirrors, such as a scale of -1 on one axis.
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
    (color.a < 0.999f ? list.transparent : list.opaque).push_back(Item{gpu, mesh->Id(), model, color, distance, caster, mirrored});
  }
  return list;
}

void SceneDraw::KeepNearestBlobShadows(std::vector<std::pair<float, Vec4>>& casters) {
  // Nearest first, so the shader's limit drops the farthest blobs. The stable sort keeps equally
  // distant casters in the order they were gathered.
  std::stable_sort(casters.begin(), casters.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  blobs_.clear();
  for (size_t i = 0; i < casters.size() && i < static_cast<size_t>(shaders::kMaxBlobShadows); ++i)
    blobs_.push_back(casters[i].second);
  counts_.blobShadows = static_cast<int>(blobs_.size());
}

void SceneDraw::DrawOpaque(Scene& scene, DrawList& list, const Mat4& viewProjection, Vec3 eye) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  SetLighting(mesh_, scene, eye, viewProjection);
  // White vertex colour for meshes whose vertex array leaves location 2 off.
  glVertexAttrib4f(2, 1.0f, 1.0f, 1.0f, 1.0f);
  // Opaque things in runs of one mesh (the order among them does not matter with depth).
  std::stable_sort(list.opaque.begin(), list.opaque.end(), [](const Item& a, const Item& b) {
    // Sorted by the same two things that end a run in DrawRuns: mesh ids 7, 3, 7 become 3, 7, 7
    // and take two calls instead of three.
    return a.meshId != b.meshId ? a.meshId < b.meshId : a.mirrored < b.mirrored;
  });
  DrawItems(list.opaque);
  DrawStrips(scene, list.strips, eye, viewProjection);
}

void SceneDraw::DrawSeeThrough(Scene& scene, DrawList& list, const Mat4& view, const Mat4& viewProjection, Vec3 eye) {
  // Few pixels are see-through, so these take their blob shadows in their own shader.
  SetLighting(seeThrough_, scene, eye, viewProjection);
  const RenderSettings& s = RenderSettings::Of(scene);
  seeThrough_.Set("uBlobStrength", s.blobShadowStrength);
  seeThrough_.SetArray("uBlobs", blobs_.data(), static_cast<int>(blobs_.size()));
  seeThrough_.Set("uBlobCount", static_cast<int>(blobs_.size()));
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1.0 gives 0.5 + 0.5
  // = 1.0, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  // Back to front, then the particles and the labels over them.
  std::stable_sort(list.transparent.begin(), list.transparent.end(),
                   [](const Item& a, const Item& b) { return a.distance > b.distance; });
  // Order by distance matters more than batching here, so instances share a call just where
  // neighbours happen to have the same mesh.
  DrawItems(list.transparent);
  DrawBillboards(scene, view);
  DrawLabels(scene, viewProjection);
}

}  // namespace engine

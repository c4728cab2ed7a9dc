/*
 * Projects runners and name tags to pixel rectangles and measures how much of one rectangle others
 * hide. A projector captures the camera once; body boxes then come from the projected corners of
 * each mesh, tag boxes from flat rectangles turned to the camera. Parts are merged by growing a
 * rectangle that starts out empty, so whatever is hidden or behind the camera simply adds nothing.
 * A projector does not follow the camera, so a new one is needed after it moves or the screen
 * changes size.
 */
#include "content/ScreenBox.h"

#include <algorithm>
#include <array>

#include "game/body/ColorChanger.h"
#include "game/screens/NameTag.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/ui/WorldTextLabel.h"

namespace content {

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

// The font's glyphs average a little under 0.6 of the line height across; tags are measured
// on the wide side so that one never covers the player by a sliver we did not count.
constexpr float kGlyphWidth = 0.62f;

// Built-in boxes and spheres are one unit across, centred on their object.
engine::MeshBounds BoundsOf(const engine::MeshRenderer& renderer) {
  // These two shapes have known bounds and need no mesh. For other renderers, a missing mesh
  // yields default bounds.
  if (renderer.Primitive() == engine::PrimitiveType::Box || renderer.Primitive() == engine::PrimitiveType::Sphere)
    return {Vec3(-0.5f), Vec3(0.5f)};
  const std::shared_ptr<const engine::Mesh>& mesh = renderer.GetMesh();
  return mesh ? mesh->ComputeBounds() : engine::MeshBounds{};
}

void IncludeRenderer(const ScreenProjector& view, const engine::MeshRenderer& r, ScreenRect& box) {
  // Parts that are switched off, or whose parents are, do not count, so a body's box shrinks as it
  // loses parts.
  if (!r.IsEnabled() || r.DrawsStrip() || !r.GetGameObject().ActiveInHierarchy()) return;
  const ScreenRect part = view.BoxOf(r.GetTransform().LocalToWorld(), BoundsOf(r));
  if (part.Empty()) return;
  box.Include(part.min);
  box.Include(part.max);
}

}  // namespace

void ScreenRect::Include(Vec2 p) {
  // This is not the same test as Empty(). A single point has no area and counts as empty, so using
  // Empty() here would throw the first point away when the second arrives. Adding (10, 20) and
  // then (30, 5) gives min (10, 5) and max (30, 20).
  if (max.x < min.x || max.y < min.y) {  // nothing yet
    min = max = p;
    return;
  }
  min = glm::min(min, p);
  max = glm::max(max, p);
}

ScreenRect ScreenRect::Intersect(const ScreenRect& other) const {
  // Rectangles that miss each other give a max below the min, and ones that only touch give zero
  // width or height; Empty() reports both.
  return {glm::max(min, other.min), glm::min(max, other.max)};
}

ScreenRect ScreenRect::Grown(float margin) const {
  // An empty box must stay empty: the default one, from 0 to -1, would turn into a real box from
  // -1 to 0 if grown by 1.
  if (Empty()) return *this;
  return {min - Vec2(margin), max + Vec2(margin)};
}

float CoveredShare(const ScreenRect& target, const std::vector<ScreenRect>& covers) {
  const float area = target.Area();
  if (!(area > 0.0f)) return 0.0f;
  std::vector<ScreenRect> parts;
  std::vector<float> xs{target.min.x, target.max.x};
  for (const ScreenRect& c : covers) {
    // Clipping to the target first keeps area outside it from being counted.
    const ScreenRect inside = c.Intersect(target);
    if (inside.Empty()) continue;
    parts.push_back(inside);
    xs.push_back(inside.min.x);
    xs.push_back(inside.max.x);
  }
  if (parts.empty()) return 0.0f;
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  // Strip by strip across x: the length of the union of the covers' y spans in each strip.
  float covered = 0.0f;
  std::vector<std::pair<float, float>> spans;
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    // No cover begins or ends between two neighbouring x values, so testing the middle settles the
    // whole strip. For a 10 by 10 target with covers x 0 to 6 at full height and x 4 to 10 up to y
    // 5, the strips add 40, 20 and 20: a share of 0.8.
    const float x0 = xs[i], x1 = xs[i + 1], mid = 0.5f * (x0 + x1);
    spans.clear();
    for (const ScreenRect& p : parts)
      if (p.min.x <= mid && mid <= p.max.x) spans.emplace_back(p.min.y, p.max.y);
    std::sort(spans.begin(), spans.end());
    float length = 0.0f, from = 0.0f, to = 0.0f;
    bool open = false;
    // Sorted by lower end, spans that overlap or touch join the open one, and a gap closes it.
    // Spans 0-4, 2-6 and 8-9 give 6 + 1 = 7.
    for (const auto& [lo, hi] : spans) {
      if (open && lo <= to) {
        to = std::max(to, hi);
        continue;
      }
      if (open) length += to - from;
      from = lo;
      to = hi;
      open = true;
    }
    if (open) length += to - from;
    covered += length * (x1 - x0);
  }
  // Rounding in the sums could push the share slightly past 1.
  return std::clamp(covered / area, 0.0f, 1.0f);
}

// The near distance is kept above zero because the methods below divide by depths they have
// checked against it.
ScreenProjector::ScreenProjector(const engine::Camera& camera, Vec2 screenSize)
    : view_(camera.ViewMatrix()), screen_(screenSize), near_(std::max(camera.nearClipPlane, 1e-4f)) {
  const float aspect = screenSize.x > 0.0f && screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
  viewProjection_ = camera.ProjectionMatrix(aspect) * view_;
  // The projection's vertical scale: at depth 1 the screen's height spans 2 / P[1][1] units.
  const engine::Mat4 projection = camera.ProjectionMatrix(aspect);
  // With a height of 1080 and a vertical scale of 2, one unit covers 1080 pixels at depth 1 and
  // 108 at depth 10.
  pixelsPerUnitAtDepthOne_ = 0.5f * screenSize.y * projection[1][1];
}

float ScreenProjector::Depth(Vec3 world) const { return (view_ * Vec4(world, 1.0f)).z; }

ScreenRect ScreenProjector::BoxOf(const Mat4& model, const engine::MeshBounds& local) const {
  ScreenRect box;
  const Mat4 toClip = viewProjection_ * model;
  for (int corner = 0; corner < 8; ++corner) {
    // The three bits of the index pick min or max on each axis: corner 5 is max x, min y, max z.
    const Vec3 p((corner & 1) ? local.max.x : local.min.x, (corner & 2) ? local.max.y : local.min.y,
                 (corner & 4) ? local.max.z : local.min.z);
    const Vec4 clip = toClip * Vec4(p, 1.0f);
    if (clip.w < near_) continue;  // behind the near plane: not drawn
    box.Include(Vec2((clip.x / clip.w * 0.5f + 0.5f) * screen_.x, (clip.y / clip.w * 0.5f + 0.5f) * screen_.y));
  }
  return box;
}

ScreenRect ScreenProjector::FacingBoxOf(Vec3 centre, float width, float height) const {
  const Vec4 clip = viewProjection_ * Vec4(centre, 1.0f);
  if (clip.w < near_ || !(width > 0.0f && height > 0.0f)) return {};
  const Vec2 at((clip.x / clip.w * 0.5f + 0.5f) * screen_.x, (clip.y / clip.w * 0.5f + 0.5f) * screen_.y);
  // The vertical scale serves for the width too, since the aspect ratio makes a unit cover as many
  // pixels across as up.
  const Vec2 half = 0.5f * Vec2(width, height) * (pixelsPerUnitAtDepthOne_ / clip.w);
  return {at - half, at + half};
}

ScreenRect RunnerBodyBox(const ScreenProjector& view, const game::ColorChanger& body) {
  ScreenRect box;
  for (const engine::Ref<engine::MeshRenderer>& ref : body.meshRenderers)
    if (const engine::MeshRenderer* r = ref.Get()) IncludeRenderer(view, *r, box);
  return box;
}

ScreenRect RunnerBodyBox(const ScreenProjector& view, const engine::GameObject& runner) {
  const game::ColorChanger* body = runner.GetComponent<game::ColorChanger>();
  return body ? RunnerBodyBox(view, *body) : ScreenRect{};
}

float RunnerOpacity(const game::ColorChanger& body) {
  // A runner with no list of renderers counts as solid, but a list whose renderers are all gone
  // gives 0.
  if (body.meshRenderers.empty()) return 1.0f;
  float opacity = 0.0f;
  for (const engine::Ref<engine::MeshRenderer>& ref : body.meshRenderers)
    if (const engine::MeshRenderer* r = ref.Get()) opacity = std::max(opacity, r->GetSharedMaterial()->Color().a);
  return opacity;
}

float RunnerOpacity(const engine::GameObject& runner) {
  const game::ColorChanger* body = runner.GetComponent<game::ColorChanger>();
  return body ? RunnerOpacity(*body) : 1.0f;
}

ScreenRect NameTagBox(const ScreenProjector& view, const game::NameTag& tag) {
  ScreenRect box;
  if (!tag.GetGameObject().ActiveInHierarchy()) return box;
  const engine::Transform& t = tag.GetTransform();
  // The x scale stands for all axes, so a tag has to be scaled evenly.
  const float scale = t.LocalScale().x;
  const auto include = [&box](const ScreenRect& part) {
    if (part.Empty()) return;
    box.Include(part.min);
    box.Include(part.max);
  };
  if (const engine::MeshRenderer* flag = tag.flagImg.Get(); flag && flag->IsEnabled() && flag->GetGameObject().ActiveInHierarchy()) {
    const engine::Transform& f = flag->GetTransform();
    const engine::MeshBounds bounds = BoundsOf(*flag);
    const Vec3 size = bounds.Size() * f.LocalScale() * scale;
    // The centre is composed by hand from the tag's position, rotation and scale, which relies on
    // the flag being a direct child of the tag.
    include(view.FacingBoxOf(t.Position() + t.Rotation() * ((f.LocalPosition() + bounds.Center() * f.LocalScale()) * scale),
                             size.x, size.y));
  }
  if (const engine::WorldTextLabel* label = tag.nameTxt.Get(); label && !label->text.empty() && label->IsEnabled()) {
    const engine::Transform& l = label->GetTransform();
    const float height = std::max(label->size, 0.0f) * l.LocalScale().y * scale;
    // Eight characters at height 0.5 come to 0.62 * 0.5 * 8 = 2.48 units.
    const float width = kGlyphWidth * height * static_cast<float>(label->text.size());
    include(view.FacingBoxOf(t.Position() + t.Rotation() * (l.LocalPosition() * scale), width, height));
  }
  return box;
}

ScreenRect ScreenBounds(Vec2 screenSize) { return {Vec2(0.0f), screenSize}; }

}  // namespace content

/*
 * Turns a scene's canvases into button clicks, refreshed layout and a flat draw list. The draw
 * list and the hit targets come from the same walk over the same ordered root canvases, so what is
 * drawn last is also hit first. Two engine hooks drive it: clicks before the frame's callbacks,
 * layout after the frame services. A press is carried in pressed_ across edges and frames until
 * its release, and blocking or unblocking input drops it. The block filters the hit targets
 * themselves, so taps and keys obey it alike.
 */
#include "platform/ui/Ui.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

// Layout runs after the other after-frame services (camera, particles, rope).
constexpr int kLayoutOrder = 100;

struct Target {
  Button* button;
  Rect rect;
  float alpha;
};

// The hit targets of the scene in draw order: the last one containing a point is on top.
std::vector<Target> HitTargets(const Ui& ui, const Scene& scene, Vec2 screen) {
  std::vector<Target> out;
  for (Canvas* canvas : ui.CanvasesInDrawOrder(scene)) {
    WalkCanvas(*canvas, screen, [&out, &ui](const UiNode& node) {
      // This skips only the current node, not the rest of the walk. A button shut out by the input
      // block is no target at all, so it does not cover an open one beneath it.
      if (!node.blocksRaycasts) return;
      for (Button* b : node.object->GetComponents<Button>())
        if (ui.AcceptsTaps(*b)) out.push_back({b, node.frame.ScreenRect(), node.alpha});
    });
  }
  return out;
}

// Scans from the back because later targets are drawn over earlier ones: with A then B
// overlapping, a point in both gives B.
Button* TopmostAt(const std::vector<Target>& targets, Vec2 p) {
  for (auto it = targets.rbegin(); it != targets.rend(); ++it)
    if (it->rect.Contains(p)) return it->button;
  return nullptr;
}

Vec2 LocalScaleOf(const GameObject& o) {
  const Vec3 s = o.GetTransform().LocalScale();
  return Vec2(s.x, s.y);
}

// The frame of an object from its root canvas down; false when no canvas is above it.
bool FrameOf(const GameObject& object, RectFrame& frame) {
  // Walking upwards overwrites root at each canvas met, so the outermost one wins and a nested
  // canvas counts as an ordinary element. For a button in a panel on a canvas the chain is button,
  // panel, canvas.
  std::vector<const GameObject*> chain;
  const GameObject* root = nullptr;
  for (const GameObject* o = &object; o; o = o->Parent()) {
    chain.push_back(o);
    if (o->GetComponent<Canvas>()) root = o;
  }
  if (!root) return false;
  while (chain.back() != root) chain.pop_back();
  // The root goes too, since its own frame is the whole screen. The rest is applied in reverse,
  // outermost first, because each frame is built on its parent's.
  chain.pop_back();
  frame = RectFrame::ForScreen(Input::Get().ScreenSize(), root->GetComponent<Canvas>()->ScaleFactor());
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    frame = frame.Child((*it)->GetComponent<RectTransform>(), LocalScaleOf(**it));
  return true;
}

}  // namespace

Ui::Ui() {
  Input::Get();  // the pointer this reads is latched by it
  clickHook_ = Engine::Get().AddHook(FramePhase::BeforeEachFrame, [this] { DeliverClicks(); });
  layoutHook_ = Engine::Get().AddHook(
      FramePhase::AfterFrameServices, [this] { if (Scene* s = Engine::Get().ActiveScene()) Layout(*s); }, kLayoutOrder);
}

Ui::~Ui() {
  // Both hooks capture this, so they must be gone before the object is; with no engine left there
  // is nothing to remove them from.
  if (!Engine::Exists()) return;
  Engine::Get().RemoveHook(clickHook_);
  Engine::Get().RemoveHook(layoutHook_);
}

void Ui::AddCanvas(Canvas& canvas) { canvases_.emplace_back(&canvas); }

std::vector<Canvas*> Ui::CanvasesInDrawOrder(const Scene& scene) const {
  std::vector<Canvas*> out;
  // Dropping the references to destroyed canvases first is what lets the loop below use Get()
  // without a null test. canvases_ is mutable for this clean-up.
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  for (const Ref<Canvas>& ref : canvases_) {
    Canvas* c = ref.Get();
    if (&c->GetGameObject().GetScene() != &scene || c->GetGameObject().IsMarkedForDestroy()) continue;
    if (!c->IsActiveAndEnabled()) continue;
    // A canvas anywhere above, at whatever depth, rules this one out, so only roots are returned.
    bool nested = false;
    for (const GameObject* o = c->GetGameObject().Parent(); o && !nested; o = o->Parent())
      nested = o->GetComponent<Canvas>() != nullptr;
    if (!nested) out.push_back(c);
  }
  // Sort orders 1, 0, 0 with serials 5, 9, 7 come out as serials 7, 9, 5.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    return a->GetGameObject().Serial() < b->GetGameObject().Serial();
  });
  return out;
}

void Ui::Layout(Scene& scene) {
  const Vec2 screen = Input::Get().ScreenSize();
  // The visitor is empty because the walk itself does the layout.
  for (Canvas* canvas : CanvasesInDrawOrder(scene)) WalkCanvas(*canvas, screen, [](const UiNode&) {});
}

Rect Ui::ScreenRect(const RectTransform& rect) const {
  RectFrame frame;
  if (!FrameOf(rect.GetGameObject(), frame)) return {};
  return frame.ScreenRect();
}

Vec2 Ui::ScreenPivot(const RectTransform& rect) const {
  RectFrame frame;
  if (!FrameOf(rect.GetGameObject(), frame)) return Vec2(0.0f);
  return frame.origin;
}

void Ui::SetScreenPivot(RectTransform& rect, Vec2 screenPoint) const {
  const GameObject* parent = rect.GetGameObject().Parent();
  RectFrame parentFrame;
  if (rect.GetComponent<Canvas>() || !parent || !FrameOf(*parent, parentFrame)) return;  // the canvas is the screen
  // Solves for the offset: the target point in the parent's units, less the point the anchors
  // refer to, is what anchoredPosition must hold.
  rect.anchoredPosition = parentFrame.ToLocal(screenPoint) - parentFrame.AnchorReference(rect);
}

Button* Ui::FindButtonAt(Vec2 screenPoint) {
  Scene* scene = Engine::Get().ActiveScene();
  if (!scene) return nullptr;
  return TopmostAt(HitTargets(*this, *scene, Input::Get().ScreenSize()), screenPoint);
}

std::vector<Button*> Ui::VisibleInteractableButtons() {
  std::vector<Button*> out;
  Scene* scene = Engine::Get().ActiveScene();
  if (!scene) return out;
  const Vec2 screen = Input::Get().ScreenSize();
  const Rect screenRect{Vec2(0.0f), screen};
  const std::vector<Target> targets = HitTargets(*this, *scene, screen);
  for (const Target& t : targets) {
    if (t.alpha <= 0.0f || !t.rect.Overlaps(screenRect) || !t.button->IsInteractable()) continue;
    // Tested against the full target list, so a button whose centre lies under a disabled one is
    // left out.
    if (TopmostAt(targets, t.rect.Center()) == t.button) out.push_back(t.button);
  }
  return out;
}

std::vector<UiDrawItem> Ui::CollectDrawList(Scene& scene) {
  std::vector<UiDrawItem> out;
  const Vec2 screen = Input::Get().ScreenSize();
  for (Canvas* canvas : CanvasesInDrawOrder(scene)) {
    const int order = canvas->sortOrder;
    WalkCanvas(*canvas, screen, [&out, order](const UiNode& node) {
      for (const auto& c : node.object->Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(c.get())) {
          UiDrawItem item;
          item.kind = UiDrawItem::Kind::Image;
          item.rect = node.frame.ScreenRect();
          // The group's opacity multiplies only the alpha: 0.8 under a group at 0.5 gives 0.4.
          item.color = Vec4(Vec3(image->color), image->color.w * node.alpha);
          item.canvasSortOrder = order;
          item.sprite = image->sprite;
          // 1.7 gives 1 and -0.2 gives 0.
          item.fillAmount = image->fillAmount > 0.0f ? std::min(image->fillAmount, 1.0f) : 0.0f;  // NaN too
          out.push_back(std::move(item));
        } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
          UiDrawItem item;
          item.kind = UiDrawItem::Kind::Text;
          item.rect = node.frame.ScreenRect();
          item.color = Vec4(Vec3(text->color), text->color.w * node.alpha);
          item.canvasSortOrder = order;
          item.text = text->text;
          // 36 at a scale of 1.5 gives 54 pixels; the absolute value keeps the height positive
          // when a negative scale flips the element.
          item.fontPixels = text->fontSize * std::abs(node.frame.scale.y);
          item.alignment = text->alignment;
          out.push_back(std::move(item));
        }
      }
    });
  }
  return out;
}

void Ui::BlockInputExcept(std::vector<Ref<GameObject>> subtrees) {
  blocked_ = true;
  openSubtrees_ = std::move(subtrees);
  // A press made before the block must not become a click when its release arrives during it.
  pressed_.Reset();
  Input::Get().HoldBackGameInput(true);
}

void Ui::UnblockInput() {
  // Without a block there is no hold-back of this service's to lift, so the input is left as it
  // is.
  if (!blocked_) return;
  blocked_ = false;
  openSubtrees_.clear();
  pressed_.Reset();  // a press on a blocked-out button cannot become a click afterwards
  Input::Get().HoldBackGameInput(false);
}

bool Ui::AcceptsTaps(const Button& button) const {
  if (!blocked_) return true;
  // Starts at the button's own object, so listing that object opens the button as well as listing
  // a parent does.
  for (const GameObject* o = &button.GetGameObject(); o; o = o->Parent())
    for (const Ref<GameObject>& open : openSubtrees_)
      if (open.Get() == o) return true;
  return false;
}

void Ui::DeliverClicks() {
  // Done before the edges, so the frame that finds the last open subtree gone already takes taps
  // everywhere. An empty list counts as none left.
  if (blocked_ && std::none_of(openSubtrees_.begin(), openSubtrees_.end(), [](const Ref<GameObject>& r) { return static_cast<bool>(r); }))
    UnblockInput();
  // A copy: a click action may do anything, including feed more input. The canvas's own view
  // of the pointer: a held-back game still has its open subtrees tapped.
  const std::vector<PointerTransition> edges = Input::Get().CanvasTransitions();
  for (const PointerTransition& edge : edges) {
    // Laid out afresh for each edge, so a panel shown a moment ago is hit where it now is.
    Button* hit = FindButtonAt(edge.position);
    if (edge.down) {
      // A press on nothing or on a disabled button stores null, so sliding onto a button and
      // releasing there clicks nothing.
      pressed_ = (hit && hit->IsInteractable()) ? hit : nullptr;
      continue;
    }
    Button* down = pressed_.Get();
    // Cleared before the action runs, so one press gives at most one click.
    pressed_.Reset();
    if (down && down == hit && hit->IsInteractable()) {
      // Counted first, so an action that reads ClickCount() sees its own click included.
      ++clicks_;
      hit->InvokeClick();
    }
  }
  // Enter or Space stands for a tap on the shown screen's main button (the topmost one).
  const Input& input = Input::Get();
  // Both keys in one frame still give a single click.
  if (input.KeyPressed(Key::Enter) || input.KeyPressed(Key::Space)) {
    Button* main = nullptr;
    // Gathered after the pointer's clicks, so a screen opened by one of them is what the key acts
    // on. The list is in draw order, so keeping the last match picks the topmost.
    for (Button* b : VisibleInteractableButtons())
      if (b->mainButton) main = b;
    if (main) {
      ++clicks_;
      main->InvokeClick();
    }
  }
}

}  // namespace engine

#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiDrawItem.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class RectTransform;

// The canvas service: layout, hit-testing and click delivery over the active scene's canvases,
// against the Input service's screen size and primary pointer.
//
// Each frame:
//  - at the start of step 5 (FramePhase::BeforeEachFrame, before any EachFrame) it lays out and
//    walks the primary pointer's edges latched this frame, in order. A press remembers the
//    topmost button under it, if that one is interactable; a release over that same button,
//    still interactable and active, clicks it. So a release injected between two frames is
//    clicked in the next frame, before that frame's EachFrame callbacks; a press and a release
//    latched in the same frame click too;
//  - at step 9 (FramePhase::AfterFrameServices) it lays out every canvas, refreshing each
//    RectTransform's LastScreenRect().
//
// Hit targets are the buttons of active objects under an active, enabled canvas and no group
// with blocksRaycasts off. The topmost is the one drawn last. A non-interactable button is still
// a target: it covers what is under it and clicks nothing. The keyboard's steering pointer is
// never read here.
//
// Input can be blocked except for a few canvas subtrees (a pause panel): then only the buttons
// under them are hit targets, for taps, for Enter and Space and for the bot alike, and the game's
// components read no pointer and no steering key (Input::HoldBackGameInput).
//
// Made on first use (a Canvas's creation uses it); installs its hooks then.
class Ui {
 public:
  Ui();
  ~Ui();
  Ui(const Ui&) = delete;
  Ui& operator=(const Ui&) = delete;

  static Ui& Get() { return Engine::Get().Service<Ui>(); }

  // Lays out every canvas of the scene (refreshes LastScreenRect()).
  void Layout(Scene& scene);

  // The element's screen rectangle now, from its canvas down (no layout pass needed). A
  // RectTransform under no canvas gives an empty rectangle at the origin.
  Rect ScreenRect(const RectTransform& rect) const;
  // Its pivot on the screen, and moving it there (by changing anchoredPosition): flying things
  // to a counter on the screen.
  Vec2 ScreenPivot(const RectTransform& rect) const;
  void SetScreenPivot(RectTransform& rect, Vec2 screenPoint) const;

  // The scene's root canvases that are drawn (active, enabled), in draw order.
  std::vector<Canvas*> CanvasesInDrawOrder(const Scene& scene) const;

  // The topmost hit target at a screen point in the active scene, or nullptr. It may be
  // non-interactable (check IsInteractable()).
  Button* FindButtonAt(Vec2 screenPoint);
  // The buttons a tap at their rectangle's centre would click now: interactable, visible
  // (group alpha above 0, rectangle on the screen) and topmost at their centre. Draw order.
  std::vector<Button*> VisibleInteractableButtons();

  // Everything the renderer draws for the scene's canvases, in draw order.
  std::vector<UiDrawItem> CollectDrawList(Scene& scene);

  // Canvases tell the service they exist when they are created, so finding them never walks
  // the whole scene.
  void AddCanvas(Canvas& canvas);

  // Clicks delivered since the service was made (tests, the bot's log).
  uint64_t ClickCount() const { return clicks_; }

  // Only buttons on or under these objects take taps, and the game's input is held back, until
  // UnblockInput(). Calling it again replaces the subtrees. A subtree that is destroyed drops
  // out; once none is left the block ends by itself at the next frame's clicks, so a scene load
  // never leaves the game deaf.
  void BlockInputExcept(std::vector<Ref<GameObject>> subtrees);
  void UnblockInput();
  bool InputBlocked() const { return blocked_; }
  // Whether a button may take taps under the block (always, without one).
  bool AcceptsTaps(const Button& button) const;

 private:
  void DeliverClicks();

  mutable std::vector<Ref<Canvas>> canvases_;  // every canvas made, in creation order
  Ref<Button> pressed_;  // the button the primary pointer went down on, if interactable then
  uint64_t clicks_ = 0;
  bool blocked_ = false;
  std::vector<Ref<GameObject>> openSubtrees_;
  int clickHook_ = 0;
  int layoutHook_ = 0;
};

}  // namespace engine

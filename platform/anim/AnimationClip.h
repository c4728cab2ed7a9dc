#pragma once
#include <functional>
#include <vector>

#include "platform/anim/AnimationTrack.h"

namespace engine {

class PoseBlend;

// A keyframed animation: a length, whether it loops, and tracks of keys. Clips are plain values
// built by the content; a clip holds its setters and targets, so it belongs to one animator.
class AnimationClip {
 public:
  AnimationClip() = default;
  AnimationClip(float duration, bool loop) : duration_(duration < 0.0f ? 0.0f : duration), loop_(loop) {}

  float Duration() const { return duration_; }
  bool Loops() const { return loop_; }

  // Keys may come in any order; they are kept sorted by time (equal times keep their order,
  // which makes a step).
  AnimationClip& AddFloatTrack(std::function<void(float)> setter, std::vector<FloatKey> keys);
  AnimationClip& AddTransformTrack(TransformProperty property, std::vector<VectorKey> keys);
  AnimationClip& AddTransformTrack(GameObject* target, TransformProperty property, std::vector<VectorKey> keys);
  AnimationClip& AddRotationTrack(GameObject* target, std::vector<RotationKey> keys);

  const std::vector<FloatTrack>& FloatTracks() const { return floatTracks_; }
  const std::vector<TransformTrack>& TransformTracks() const { return transformTracks_; }
  const std::vector<RotationTrack>& RotationTracks() const { return rotationTracks_; }

  // Where in the clip a state is after `stateTime` seconds: wrapped when it loops, else held at
  // the end.
  double ClipTime(double stateTime) const;
  // A one-shot clip is over once its state has run its length, within the engine's time
  // tolerance (so a 1 s fade is over on the frame a 1 s wait started with it is due); a loop
  // never is.
  bool IsOver(double stateTime) const;

  // Writes every track's value at a clip time; `self` is the animator's object.
  void Apply(GameObject& self, double clipTime) const;
  // For a blend: the transform tracks' values at a clip time, with a weight, into `pose`; and
  // the float tracks alone, which are never blended.
  void AddToPose(GameObject& self, double clipTime, float weight, PoseBlend& pose) const;
  void ApplyFloats(double clipTime) const;

 private:
  float duration_ = 0.0f;
  bool loop_ = false;
  std::vector<FloatTrack> floatTracks_;
  std::vector<TransformTrack> transformTracks_;
  std::vector<RotationTrack> rotationTracks_;
  mutable double loopTurns_ = 0.0;  // a guess for ClipTime: the whole loops its last answer took off
};

}  // namespace engine

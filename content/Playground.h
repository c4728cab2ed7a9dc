#pragma once
// The playground: a scene for trying the alternative controllers (finger-follow, finger-follow
// rotate, joystick) and the small effects, apart from the game and its stored progress.
namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace content {

inline constexpr const char* kPlaygroundScene = "playground";
inline constexpr int kPlaygroundBuildIndex = 2;

// Names of the playground's objects. Its buttons are named after their labels: the selector's
// "FOLLOW Button", "ROTATE Button" and "JOYSTICK Button"; the finger-follow controller's
// "Follow H Button", "Follow V Button", "Follow BOTH Button", "Follow ROUND Button"; the rotate
// controller's "Rotate Z Button" and so on with X, Y, CCW and CW; the joystick controller's
// "Joystick H Button", "Joystick V Button", "Joystick BOTH Button", "Joystick LINE Button";
// and the effects' "SHAKE Button" and "SLOWMO Button".
namespace playground {
inline constexpr const char* kFollowRig = "Follow Finger Rig";
inline constexpr const char* kRotateRig = "Rotate Rig";
inline constexpr const char* kJoystickRig = "Joystick Rig";
inline constexpr const char* kFollower = "Follower";
inline constexpr const char* kRotator = "Rotator";
inline constexpr const char* kRotatePivot = "Rotate Pivot";
inline constexpr const char* kMover = "Joystick Mover";
inline constexpr const char* kJoystick = "Joystick";
inline constexpr const char* kStatus = "Status Text";
inline constexpr const char* kCamera = "Main Camera";
}  // namespace playground

void RegisterPlayground(engine::SceneManager& scenes);
void BuildPlaygroundScene(engine::Scene& scene);

}  // namespace content

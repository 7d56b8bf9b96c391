/*
 * Drives one camera through several views chosen by cameraMode. Start records the home pose,
 * Update turns key releases into mode changes, and LateUpdate moves the camera for the mode in
 * force. Looking through an agent works by parenting the camera to it, so leaving that view
 * detaches the camera again. Free look turns away from the recorded start rotation, while the
 * follow and spectator views share one routine.
 */
#include "agents/social/prototype_camera.h"

#include "agents/combat/health.h"
#include "agents/core/log.h"
#include "agents/sense/awareness.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"

namespace vandrel {

using platform::Input;
using platform::Mathf;
using platform::Transform;
using platform::Vector3;

void PrototypeCamera::Start() {
  startLocalRotation = transform().localRotation();
  startPosition = transform().position();
  if (!GetComponent<platform::Camera>()) {
    LogWarning(kTag, kNoCameraWarning);
    cameraMode = CameraMode::Off;
    return;
  }
  // Update attaches only on a change of mode, so a camera that begins in this mode has to be
  // attached here.
  if (cameraMode == CameraMode::AIVision) AttachToAIVision();
}

void PrototypeCamera::Update() {
  if (!useKeys) return;
  if (Input::GetKeyUp(AIVisionView) && cameraMode != CameraMode::AIVision) {
    cameraMode = CameraMode::AIVision;
    AttachToAIVision();
  } else if (Input::GetKeyUp(specView) && cameraMode != CameraMode::SpectatorTarget) {
    transform().SetParent(nullptr);
    transform().SetPosition(startPosition);
    cameraMode = CameraMode::SpectatorTarget;
  } else if (Input::GetKeyUp(followView) && cameraMode != CameraMode::FollowTarget) {
    transform().SetParent(nullptr);
    cameraMode = CameraMode::FollowTarget;
  }
}

void PrototypeCamera::AttachToAIVision() {
  Transform* t = target.get();
  if (!t) return;
  const auto* awareness = t->gameObject().GetComponent<Awareness>();
  if (Transform* scanner = awareness ? awareness->scannerPosition.get() : nullptr) {
    transform().SetPositionAndRotation(scanner->position(), scanner->rotation());
    transform().SetParent(scanner, true);
  } else {
    // Without a scanner the eye point lies kEyeHeight above the target's origin: a target at y 2.0
    // puts the camera at y 3.0.
    transform().SetPositionAndRotation(t->position() + Vector3(0.0f, kEyeHeight, 0.0f), t->rotation());
    transform().SetParent(t, true);
  }
  // May be empty for a target without Health; LateUpdate then ends the view only through
  // ParentBeingDestroyed.
  visionHealth = t->gameObject().GetComponent<Health>();
}

bool PrototypeCamera::ParentBeingDestroyed() const {
  for (const Transform* p = transform().parent(); p; p = p->parent())
    if (p->gameObject().isDestroying()) return true;
  return false;
}

void PrototypeCamera::LeaveAIVision() {
  visionHealth.reset();
  transform().SetParent(nullptr);
  cameraMode = CameraMode::FreeLook;
  // Run at once, because the switch in LateUpdate has already taken the AIVision case and this
  // frame would otherwise get no free-look update.
  FreeLook();
}

void PrototypeCamera::LateUpdate() {
  switch (cameraMode) {
    case CameraMode::AIVision:
      // Children go down with their parent: the camera leaves an agent that is about to go.
      if ((visionHealth && !visionHealth->alive) || ParentBeingDestroyed()) LeaveAIVision();
      break;
    case CameraMode::FollowTarget:
    case CameraMode::SpectatorTarget: FollowOrWatch(); break;
    case CameraMode::FreeLook: FreeLook(); break;
    case CameraMode::Off: break;
  }
}

void PrototypeCamera::FollowOrWatch() {
  const Transform* t = target.get();
  if (!t) return;
  Transform& self = transform();
  const float dt = platform::Time::deltaTime;
  // The factor is the share of the remaining gap closed this frame. At 50 frames per second it is
  // 5.0 * 0.02 = 0.1, so a camera at y 0 heading for 2.5 rises to 0.25.
  const float yaw = Mathf::LerpAngle(self.eulerAngles().y, t->eulerAngles().y, rotationDamping * dt);
  const float h = Mathf::Lerp(self.position().y, t->position().y + height, heightDamping * dt);
  const platform::Quaternion yawOnly = platform::Quat::Euler(0.0f, yaw, 0.0f);
  self.SetRotation(yawOnly);
  // The spectator view skips the move: it stays in place, and the LookAt below replaces the yaw
  // just set.
  if (cameraMode == CameraMode::FollowTarget) {
    Vector3 p = t->position() - platform::Quat::Rotate(yawOnly, platform::Vec3::forward) * distance;
    p.y = h;
    self.SetPosition(p);
  }
  self.LookAt(*t);
}

void PrototypeCamera::FreeLook() {
  // Shifts both angles by the same full turn, so the gap that SmoothDamp has to close is
  // unchanged. A goal of 190 with a smoothed 170 becomes -170 and -190, still 20 apart. One step
  // is enough, since the clamp below keeps goals within 360 either way.
  auto wrap = [](float& goal, float& smoothed) {
    if (goal > 180.0f) {
      goal -= 360.0f;
      smoothed -= 360.0f;
    }
    if (goal < -180.0f) {
      goal += 360.0f;
      smoothed += 360.0f;
    }
  };
  wrap(targetAngles.y, followAngles.y);
  wrap(targetAngles.x, followAngles.x);
  if (relativeLook) {
    targetAngles.y += Input::GetAxis("Mouse X") * mouseSensitivity;
    targetAngles.x += Input::GetAxis("Mouse Y") * mouseSensitivity;
  }
  // With a range of 720 the limit is 360 either way. As the goal was just wrapped to within 180,
  // the clamp bites only on a very large mouse step: 170 + 250 = 420 becomes 360.
  targetAngles.y = Mathf::Clamp(targetAngles.y, -rotationRange.y * 0.5f, rotationRange.y * 0.5f);
  targetAngles.x = Mathf::Clamp(targetAngles.x, -rotationRange.x * 0.5f, rotationRange.x * 0.5f);
  followAngles =
      platform::Vec3::SmoothDamp(followAngles, targetAngles, followVelocity, dampingTime, platform::Time::deltaTime);
  // Rebuilt from the start rotation each frame instead of added to the current one, so rounding
  // errors do not pile up.
  transform().SetLocalRotation(startLocalRotation * platform::Quat::Euler(-followAngles.x, followAngles.y, 0.0f));
}

}  // namespace vandrel

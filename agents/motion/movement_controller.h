#pragma once
// The agent's motor. It holds the point the agent is heading for, finds a way there (a straight
// line, the corners of a navigation-mesh path, or an authored hook's answer), ramps the speed up and
// down by fixed amounts per physics step, turns the agent, moves its transform once per physics step,
// drives the animator's movement parameters and reports arrival. Every other module moves or turns
// the agent only through the operations and public fields below.

#include <string>
#include <vector>

#include "agents/core/agent_contract.h"
#include "agents/core/base.h"
#include "platform/core/object.h"
#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/collision.h"

namespace platform {
class Transform;
}  // namespace platform

namespace vandrel {

class PerformanceCache;
class MovementEvents;

enum class MotorType : int {
  Standard = 0,  // the controller moves the transform itself
};

// Which obstacle probes run.
enum class ObstacleAvoidance : int {
  None = 0,  // no probes
  Low = 1,   // the centre probe only
  High = 2,  // the centre probe, then the left and right ones while nothing was met
};

class MovementController : public Base, public AgentMotion {
 public:
  enum class PathfindingMethod : int {
    Simple = 0,    // straight line to the point
    Standard = 1,  // navigation-mesh path, driven corner by corner
    Custom = 2,    // the `moveEvents` hook decides whether a way exists; then straight at the point
  };

  // Names of messages sent, receiver required, to the agent's own object; empty: not sent.
  struct CustomScriptEvents {
    std::string functionOnMove;           // every step in which the agent moves
    std::string functionOnCalculatePath;  // each time a way is asked for
    std::string functionOnPathNotValid;   // the navigation mesh found no path
    std::string functionOnAccelerate;     // each step that adds a full `acceleration`
    std::string functionOnDecelerate;     // each step that removes a full `brakeDeceleration`
  };

  // Authored settings.
  float topSpeed = 2.0f;           // highest speed the ramp may reach, units per second
  float stopDistance = 2.0f;       // arrival radius around the destination or path corner, world units
  float acceleration = 0.01f;      // speed added per physics step while below the target speed
  float brakeDeceleration = 0.5f;  // speed removed per physics step while above the target speed
  bool doNotRotateInAir = true;    // no turning while the awareness module reports the agent in the air
  float rotateSpeed = 2.0f;        // each step turns the fraction step time x rotateSpeed of the way
  bool constantYRotation = true;   // turn targets are brought to the agent's own height
  MotorType motorType = MotorType::Standard;
  bool cutSpeedInAir = false;                     // target speed forced to 0 in every step spent in the air
  bool updateAnimator = true;                     // cleared at the delayed start when the agent has no animator
  std::string animatorSpeedName = "Speed";        // float parameter fed the speed; empty: off
  std::string animatorBackwardBool = "Backward";  // bool parameter, true while the destination is behind
  bool stopIfOverturned = false;                  // lock movement while the agent lies overturned
  bool autoCorrectIfFlipped = false;              // put an overturned agent upright 3 s later
  PathfindingMethod pathfindingMethod = PathfindingMethod::Simple;
  bool drawPathDebug = false;  // each new navigation-mesh path as red debug lines, kept 15 s
  // Read by the wander module; forced false at the delayed start unless the method uses the mesh.
  bool useNavMesh = false;
  CustomScriptEvents customScriptEvents;
  platform::Ref<MovementEvents> moveEvents;  // the hook the Custom method asks; may be empty
  bool spinWheelsOnMove = false;
  float wheelSpinSpeedMultiplier = 30.0f;  // degrees of wheel turn per unit of distance travelled
  std::vector<platform::Ref<platform::Transform>> wheels;
  float vectorCalcUpdateTime = 0.3f;  // carried for authors; read by nothing
  float noise = 0.0f;                 // carried for authors; read by nothing

  // Obstacle probes: line casts from the sensor on their own timer; a hit turns the agent toward the
  // free side for a moment. At most three casts a run, never in the physics step.
  ObstacleAvoidance obstacleAvoidance = ObstacleAvoidance::None;
  platform::Ref<platform::Transform> collisionSensorPosition;  // the probes' start; empty: probes off
  float detectionDistance = 1.0f;                              // world units from the sensor to the centre probe's end
  float obstacleAvoidanceUpdateTime = 0.3f;                    // seconds between probe runs
  // Movement noise: while the agent moves, a pulse every sendNoiseInterval seconds alerts the agents
  // of other sides within baseNoiseDistance + noiseSpeedMultiplier x speed. One sweep per pulse.
  bool sendNoise = false;
  float sendNoiseInterval = 2.5f;      // seconds between pulses, and before the first
  float baseNoiseDistance = 1.0f;      // radius at standstill, world units
  float noiseSpeedMultiplier = 10.0f;  // radius added per unit of speed
  platform::Color noiseDistColor = platform::Color::yellow();

  // Runtime state; other modules read and write some of it directly.
  float speed = 0.0f;                             // current speed, units per second
  float targetSpeed = 0.0f;                       // what the ramp aims at, capped to topSpeed
  platform::Vector3 destination{0.0f};            // the point driven to now (Standard: the current corner)
  platform::Vector3 finalNavDest{0.0f};           // the last point given to MoveTo; zero: none yet
  platform::Vector3 rotDestination{0.0f};         // faced while customRotation is on
  float distToDest = 0.0f;                        // agent to destination, measured each step
  bool isMoving = false;                          // set by every step that ends with speed > 0
  bool hasArrived = false;                        // the last corner (or the Simple destination) is within stopDistance
  bool canMove = false;                           // the speed ramp runs only while true
  bool canRot = true;                             // turning runs only while true
  bool customRotation = false;                    // face rotDestination and slide straight to the destination
  bool matchDestRotation = false;                 // once arrived, face along the match transform (cover)
  bool originalMatchDestRotation = false;         // matchDestRotation as it stood at the delayed start
  bool hasAlmostArrived = true;                   // only MoveForwardOnly changes it
  bool moveForward = false;                       // set by MoveForwardOnly; nothing acts on it
  std::vector<platform::Vector3> nPathWaypoints;  // corners of the last navigation-mesh path

  void BindCalls(platform::CallTable& table) override;
  void RegisterWith(PerformanceCache& cache) override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void FixedUpdate() override;

  // Sets a new goal and starts moving. The zero vector stands for (0.1, 0, 0.1); the goal already
  // held in finalNavDest changes nothing. With no way there the agent brakes to a stop.
  void MoveTo(platform::Vector3 point);
  // Whether the pathfinding method finds a way to `point`; Standard also stores the path's corners.
  bool PathToDestExists(platform::Vector3 point);
  // canMove on, target speed topSpeed; Standard also goes on toward finalNavDest when one is held.
  void Resume();
  // As Resume, but Standard drives to the point given to SetOriginalDestination when one is held.
  void ResumeOriginalDestination();
  void SetOriginalDestination(platform::Vector3 point);
  // Stops at once: no braking ramp.
  void Stop();
  // Target speed 0; outside the stop radius the next arrival check raises it again.
  void Brake();
  // No movement until ReleaseMoveLock (speed 0 at once).
  void MoveLock();
  void ReleaseMoveLock();
  void MoveForwardOnly();
  // A random side step of -2 to 1 units along the agent's right axis.
  void Strafe();
  // Upright, facing the world's forward axis; releases the move lock.
  void FlipBack();
  bool ArrivedAtDestination() const { return hasArrived; }
  bool AlmostArrivedAtDestination() const { return hasAlmostArrived; }
  bool IsUsingNavMesh() const { return pathfindingMethod == PathfindingMethod::Standard; }
  const std::vector<platform::Vector3>& GetPathNodes() const { return nPathWaypoints; }

  // Speed operations. The "original" values are the authored ones, taken before the first of
  // these operations or the component's first run, whichever comes first.
  void SetNewTopSpeed(float value);
  void SetTopSpeedMultiplier(float factor);  // topSpeed = original top speed x factor
  void ResetTopSpeed();
  void SetNewOriginalTopSpeed(float value);  // topSpeed itself is unchanged
  void SetNewAcceleration(float value);
  void ResetAcceleration();

  // Sets rotDestination (at the agent's height with constantYRotation) and canRot. Faced only while
  // a caller has customRotation on.
  void RotateTo(platform::Vector3 point) override;
  // The transform whose facing the agent copies once arrived with matchDestRotation; may be empty.
  void SetMatchTransformRotation(platform::Ref<platform::Transform> target);
  void EnableMatchDestRotation() { matchDestRotation = true; }
  void DisableMatchDestRotation() { matchDestRotation = false; }
  void ResetMatchDestRotation() { matchDestRotation = originalMatchDestRotation; }
  void EnableLocalRotOnArrive() { localRotOnArrive = true; }
  void ResetLocalRotOnArrive() { localRotOnArrive = originalLocalRotOnArrive; }
  void SetDestLocalRotation(platform::Quaternion rotation) { destLocalRotation = rotation; }
  void PreventIdle() { preventIdle = true; }
  void AllowIdle() { preventIdle = false; }

  // Scheduled by name 0.1 s after the first run: takes the saved copies and releases the lock.
  void DelayStart();
  // Writes the animator's movement parameters from the current speed (every physics step does).
  void UpdateAnimator();

  // Runs the probes (one to three line casts); true when something to avoid is in the way.
  bool IsObstacleAhead();
  // Scheduled by name: the probe timer's run, the end of an avoidance, one noise pulse.
  void CollisionCheckTick();
  void ResetCollision() { avoidingObstacle = false; }
  void EmitNoiseInterval();
  // Starts the repeating noise pulse when sendNoise is set and it is not running; StopSendingNoise
  // ends it so that the next movement starts it again.
  void StartSendingNoise();
  void StopSendingNoise();
  void OnDrawGizmosSelected() override;

  // Read-outs of private state, for scripts and tests.
  bool IsMoveLocked() const { return moveLocked; }
  bool FacesDestination() const { return faceDestination; }
  int PathCornerIndex() const { return pathCornerIndex; }
  float OriginalTopSpeed() const { return originalTopSpeed; }
  float OriginalAcceleration() const { return originalAcceleration; }
  platform::Vector3 OriginalDestination() const { return originalDestination; }
  platform::Transform* MatchTransform() const { return matchTransform.get(); }
  bool LocalRotOnArrive() const { return localRotOnArrive; }
  platform::Quaternion DestLocalRotation() const { return destLocalRotation; }
  bool IdlePrevented() const { return preventIdle; }
  const std::string& AnimatorStrafeInt() const { return animatorStrafeInt; }
  bool AvoidingObstacle() const { return avoidingObstacle; }
  platform::Vector3 AvoidDirection() const { return avoidDirection; }
  bool IsSendingNoise() const { return isSending; }

 public:
  void CheckAuthoredSettings() override;

 private:
  // Steps of the physics step, in order.
  void CheckOverturned();
  void UpdateSpeed();
  void RampToward(float target);
  void CheckArrival();
  void Turn(platform::Transform& agent);
  void RotateTowards(platform::Vector3 point);
  void Move(platform::Transform& agent);
  void SpinWheels();

  bool FindCache();
  // FindCache; on a miss, the warning line and the controller switched off.
  bool FindCacheOrSwitchOff();
  void CaptureOriginalSpeeds();
  bool InAir() const;
  bool StandardPathExists(platform::Vector3 point);
  void SendCustomEvent(const std::string& name);

  // The probes' and the noise's parts of the life cycle and of the turning rule.
  void StartProbeTimer();
  void DisableProbesWithoutSensor();
  bool AvoidanceTarget(platform::Vector3& point) const;
  void OnModuleDisable() override { isSending = false; }
  // Whether what a probe met counts: not an obstacle-exempt object and, with `exemptTarget`, not the
  // current target.
  bool CountsAsObstacle(const platform::RaycastHit& hit, bool exemptTarget) const;

  platform::Ref<PerformanceCache> performanceCache;
  float originalTopSpeed = 1.0f;
  float originalAcceleration = 0.01f;
  platform::Vector3 originalDestination{0.0f};
  int pathCornerIndex = 0;
  bool moveLocked = true;
  bool faceDestination = false;
  platform::Ref<platform::Transform> matchTransform;
  bool localRotOnArrive = false;
  bool originalLocalRotOnArrive = false;
  platform::Quaternion destLocalRotation{0.0f, 0.0f, 0.0f, 0.0f};
  bool preventIdle = false;
  std::string animatorStrafeInt = "Strafe";

  platform::NavMeshPath path_;      // reused by every path query
  bool originalsCaptured_ = false;  // the authored top speed and acceleration are saved
  bool delayStartDone_ = false;     // the delayed start has run
  bool brakingToStop_ = false;      // a refused MoveTo: ramp down to 0 while canMove is off
  bool missingHookWarned_ = false;  // the Custom method without a hook has said so

  platform::Vector3 probeEndCentre{0.0f};  // probe end points of the last run
  platform::Vector3 probeEndLeft{0.0f};
  platform::Vector3 probeEndRight{0.0f};
  platform::RaycastHit lastProbeHit;             // what the last probe that met something met
  bool avoidingObstacle = false;                 // the turning rule faces avoidDirection
  platform::Vector3 avoidDirection{0.0f};        // unit vector from the sensor toward the free side
  float avoidResetDelay = 1.0f;                  // seconds an avoidance lasts after its first hit
  bool isSending = false;                        // the repeating noise pulse was started
  bool noiseWarned_ = false;                     // noise without senses has said so
  std::vector<platform::RaycastHit> noiseHits_;  // the pulse's query buffer, reused
};

}  // namespace vandrel

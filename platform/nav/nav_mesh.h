#pragma once
// Navigation mesh of the scene, built from its static solid colliders.

#include <vector>

#include "platform/math/vector.h"

namespace platform {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
  std::vector<Vector3> corners;  // starts at the start point on the mesh
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  void ClearCorners() {
    corners.clear();
    status = NavMeshPathStatus::PathInvalid;
  }
};

struct NavMeshHit {
  Vector3 position{0.0f};
  float distance = 0.0f;
  bool hit = false;
};

struct NavMeshBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;
  float agentSlope = 45.0f;  // degrees
  float cellSize = 0.2f;
  float cellHeight = 0.1f;
  int layerMask = -1;  // layers whose colliders are baked
  // Capsules are the bodies of characters, not level geometry; they are left out unless asked for.
  bool includeCapsules = false;
};

struct NavMesh {
  static constexpr int AllAreas = -1;
  static constexpr int WalkableArea = 1;

  // Builds the mesh from the static solid colliders of the scene: enabled, not triggers, without a
  // rigidbody and never moved by their transform. False (and no mesh) when nothing is walkable.
  static bool Bake(const NavMeshBuildSettings& settings = {});
  static bool HasMesh();
  static void Clear();
  // True for a complete or a partial path (see path.status). Both ends are matched to the mesh within
  // about an agent's size; a partial path ends at the reachable point nearest the goal (found by a
  // walk over every polygon reachable from the start, no allocation). False (path
  // cleared, status PathInvalid) without a mesh, for ends off the mesh or an area mask that admits nothing.
  static bool CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path);
  // Whether a mesh point lies within maxDistance of `point`; hit gets the nearest one by straight
  // distance, in any direction (a ledge beside beats a floor farther below). When none
  // does, hit keeps the asked point as its position (hit.hit false, distance infinite).
  static bool SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance, int areaMask);
};

}  // namespace platform

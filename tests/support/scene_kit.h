#pragma once
// A small kit of scene pieces for fixtures: a floor, walls, boxes, spheres, a capsule agent and a
// navigation-mesh bake. Every piece is an ordinary scene object, so tests may change it further.

#include <string>

#include "platform/core/game_object.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace testsupport {

// A square box floor whose top face lies at `height`, centred on `center` (x, z), one unit thick.
platform::GameObject* MakeFloor(float size = 40.0f, float height = 0.0f, platform::Vector3 center = {0, 0, 0},
                                std::string name = "Floor");
// A solid box centred on `center` with full size `size`.
platform::GameObject* MakeBox(platform::Vector3 center, platform::Vector3 size = {1, 1, 1}, std::string name = "Box",
                              bool trigger = false);
// A wall standing on the floor (y = 0): `from` and `to` are the ends of its base line in x, z.
platform::GameObject* MakeWall(platform::Vector3 from, platform::Vector3 to, float height = 3.0f,
                               float thickness = 0.5f, std::string name = "Wall");
platform::GameObject* MakeSphere(platform::Vector3 center, float radius = 0.5f, std::string name = "Sphere",
                                 bool trigger = false);

// A capsule agent: the object's position is its feet, the capsule stands on them.
struct CapsuleAgent {
  platform::GameObject* object = nullptr;
  platform::CapsuleCollider* capsule = nullptr;
  platform::Rigidbody* body = nullptr;  // only with `withRigidbody`
};
CapsuleAgent MakeCapsuleAgent(std::string name, platform::Vector3 feet, float radius = 0.5f, float height = 2.0f,
                              bool withRigidbody = false);

// Adds a rigidbody without gravity (tests that push bodies around want no fall).
platform::Rigidbody* AddFloatingBody(platform::GameObject* go, float mass = 1.0f);

// Bakes the navigation mesh of the current scene; fails the calling test when nothing was baked.
bool BakeNavMesh(const platform::NavMeshBuildSettings& settings = {});

}  // namespace testsupport

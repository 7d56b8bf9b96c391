/*
 * Builds the simple physical scenes that tests need: floors, walls, boxes, spheres, capsule agents
 * and a baked navigation mesh. Each shape helper creates a named object, places it and sizes its
 * collider; floors and walls are boxes placed through MakeBox.
 */
#include "tests/support/scene_kit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace testsupport {

using platform::GameObject;
using platform::Vector3;

// height is the top surface, not the middle: the slab is 1 thick, so height 2 puts its centre at
// 1.5. center.y is ignored.
platform::GameObject* MakeFloor(float size, float height, Vector3 center, std::string name) {
  return MakeBox({center.x, height - 0.5f, center.z}, {size, 1.0f, size}, std::move(name));
}

platform::GameObject* MakeBox(Vector3 center, Vector3 size, std::string name, bool trigger) {
  GameObject* go = GameObject::Create(std::move(name));
  go->transform().SetPosition(center);
  auto* box = go->AddComponent<platform::BoxCollider>();
  box->size = size;
  box->isTrigger = trigger;
  return go;
}

// Stands on y = 0 whatever the y of its end points. From (0, 0, 0) to (3, 0, 4) the length is 5,
// the centre is at x 1.5 and z 2, and the yaw is about 36.9 degrees from +z towards +x.
platform::GameObject* MakeWall(Vector3 from, Vector3 to, float height, float thickness, std::string name) {
  const Vector3 along{to.x - from.x, 0.0f, to.z - from.z};
  const float length = std::sqrt(along.x * along.x + along.z * along.z);
  GameObject* go = MakeBox({(from.x + to.x) * 0.5f, height * 0.5f, (from.z + to.z) * 0.5f}, {thickness, height, length},
                           std::move(name));
  // The box's length runs along its local z axis; turn it onto the base line.
  const float yaw = std::atan2(along.x, along.z) * 57.2957795f;
  go->transform().SetRotation(platform::Quat::Euler(0.0f, yaw, 0.0f));
  return go;
}

platform::GameObject* MakeSphere(Vector3 center, float radius, std::string name, bool trigger) {
  GameObject* go = GameObject::Create(std::move(name));
  go->transform().SetPosition(center);
  auto* sphere = go->AddComponent<platform::SphereCollider>();
  sphere->radius = radius;
  sphere->isTrigger = trigger;
  return go;
}

CapsuleAgent MakeCapsuleAgent(std::string name, Vector3 feet, float radius, float height, bool withRigidbody) {
  CapsuleAgent a;
  a.object = GameObject::Create(std::move(name));
  a.object->transform().SetPosition(feet);
  a.capsule = a.object->AddComponent<platform::CapsuleCollider>();
  a.capsule->radius = radius;
  a.capsule->height = height;
  // The object's origin is at the feet, so the capsule is raised by half its height to stand on
  // it.
  a.capsule->center = {0.0f, height * 0.5f, 0.0f};
  if (withRigidbody) {
    a.body = a.object->AddComponent<platform::Rigidbody>();
    // Without this, contacts could tip the capsule over.
    a.body->freezeRotation = true;
  }
  return a;
}

// With gravity off the body stays where it is placed until something pushes it.
platform::Rigidbody* AddFloatingBody(GameObject* go, float mass) {
  auto* rb = go->AddComponent<platform::Rigidbody>();
  rb->mass = mass;
  rb->useGravity = false;
  return rb;
}

bool BakeNavMesh(const platform::NavMeshBuildSettings& settings) {
  const bool baked = platform::NavMesh::Bake(settings);
  // A failed expectation does not end the test, so the result is also returned for the caller to
  // stop on.
  EXPECT_TRUE(baked) << "the scene gave no navigation mesh";
  return baked;
}

}  // namespace testsupport

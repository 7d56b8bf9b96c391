#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/resources.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::GameObject;
using platform::Ref;

class Linker : public platform::Behaviour {
 public:
  Ref<GameObject> inside;   // points into the copied subtree
  Ref<GameObject> outside;  // points elsewhere in the scene
  Ref<Linker> self;
  int awakeCount = 0;
  void Awake() override { ++awakeCount; }
};

class InstantiateTest : public testsupport::EngineTest {};

TEST_F(InstantiateTest, CopyIsNamedCloneAndRemapsHandlesInsideTheSubtree) {
  GameObject* outsider = Make("Outsider");
  GameObject* templ = GameObject::CreateTemplate("Soldier");
  GameObject* gun = GameObject::CreateTemplate("Gun");
  gun->transform().SetParent(&templ->transform());
  gun->transform().SetLocalPosition({0, 1, 0});
  auto* link = templ->AddComponent<Linker>();
  link->inside = gun;
  link->outside = outsider;
  link->self = link;
  EXPECT_EQ(link->awakeCount, 0);  // templates have no life cycle

  GameObject* copy = GameObject::Instantiate(*templ, {5, 0, 0}, platform::Quat::identity);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, "Soldier(Clone)");
  ASSERT_EQ(copy->transform().childCount(), 1);
  GameObject* copiedGun = &copy->transform().GetChild(0)->gameObject();
  EXPECT_EQ(copiedGun->name, "Gun");
  EXPECT_EQ(copiedGun->transform().position(), (platform::Vector3{5, 1, 0}));

  auto* copiedLink = copy->GetComponent<Linker>();
  ASSERT_NE(copiedLink, nullptr);
  EXPECT_EQ(copiedLink->awakeCount, 1);
  EXPECT_EQ(copiedLink->inside.get(), copiedGun);
  EXPECT_EQ(copiedLink->outside.get(), outsider);
  EXPECT_EQ(copiedLink->self.get(), copiedLink);
  EXPECT_EQ(link->inside.get(), gun);  // the template is untouched
}

TEST_F(InstantiateTest, ResourcesLoadReturnsRegisteredTemplatesOnly) {
  GameObject* templ = GameObject::CreateTemplate("Crate");
  platform::Resources::Register("Crate", templ);
  EXPECT_EQ(platform::Resources::Load("Crate"), templ);
  EXPECT_EQ(platform::Resources::Load("crate"), nullptr);
  EXPECT_EQ(GameObject::Find("Crate"), nullptr);  // templates are outside every scene
}

TEST_F(InstantiateTest, QueriesFindComponentsByTypeInOrder) {
  GameObject* a = Make("a");
  GameObject* b = Make("b");
  b->transform().SetParent(&a->transform());
  auto* l1 = a->AddComponent<Linker>();
  auto* l2 = b->AddComponent<Linker>();
  EXPECT_EQ(a->GetComponent<Linker>(), l1);
  EXPECT_EQ(b->GetComponentInParent<Linker>(), l2);
  EXPECT_EQ(a->GetComponentsInChildren<Linker>(), (std::vector<Linker*>{l1, l2}));
  b->SetActive(false);
  EXPECT_EQ(a->GetComponentsInChildren<Linker>().size(), 1u);
  EXPECT_EQ(a->GetComponentsInChildren<Linker>(true).size(), 2u);
  EXPECT_EQ(platform::FindObjectsOfType<Linker>(), (std::vector<Linker*>{l1}));
  a->tag = "Player";
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
  EXPECT_TRUE(GameObject::FindGameObjectsWithTag("NoSuchTag").empty());
}

}  // namespace

namespace {

class TransformTest : public testsupport::EngineTest {};

TEST_F(TransformTest, ParentingKeepsTheWorldPoseAndLocalValuesFollowTheParent) {
  GameObject* parent = Make("p", {10, 0, 0});
  parent->transform().SetRotation(platform::Quat::Euler(0, 90, 0));
  GameObject* child = Make("c", {10, 0, 5});
  child->transform().SetParent(&parent->transform());
  EXPECT_NEAR(child->transform().position().z, 5.0f, 1e-4f);
  EXPECT_NEAR(child->transform().localPosition().x, -5.0f, 1e-4f);
  parent->transform().SetPosition({0, 0, 0});
  EXPECT_NEAR(child->transform().position().z, 5.0f, 1e-4f);
  EXPECT_NEAR(child->transform().position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(parent->transform().InverseTransformPoint({0, 0, 5}).x, -5.0f, 1e-4f);
  // The child kept its world rotation (identity), so its own forward is still world forward.
  child->transform().Translate({0, 0, 1});
  EXPECT_NEAR(child->transform().position().z, 6.0f, 1e-4f);
  parent->transform().Rotate({0, 90, 0});
  EXPECT_NEAR(child->transform().position().x, 6.0f, 1e-4f);
}

}  // namespace

namespace {

class DeathDrop : public platform::Behaviour {
 public:
  Ref<GameObject> drop;
  Ref<GameObject> copy;
  void OnDestroy() override {
    if (drop) copy = GameObject::Instantiate(*drop, &transform());
  }
};

// A copy asked for under an object that is being destroyed becomes a root object instead of a
// child that the teardown would leave dangling.
TEST_F(InstantiateTest, ACopyUnderADyingParentBecomesARootObject) {
  GameObject* templ = GameObject::CreateTemplate("Loot");
  GameObject* dying = Make("dying", {3, 0, 0});
  auto* dd = dying->AddComponent<DeathDrop>();
  dd->drop = templ;
  platform::DestroyImmediate(dying);
  GameObject* loot = GameObject::Find("Loot(Clone)");
  ASSERT_NE(loot, nullptr);
  EXPECT_EQ(loot->transform().parent(), nullptr);
  Frames(1);
  EXPECT_NE(GameObject::Find("Loot(Clone)"), nullptr);
}

}  // namespace

namespace {

// A copy of one of several components of a type is the copy's component at the same place.
TEST_F(InstantiateTest, CopyingAComponentReturnsTheMatchingComponentOfTheCopy) {
  GameObject* templ = GameObject::CreateTemplate("Rack");
  templ->AddComponent<DeathDrop>();
  templ->AddComponent<Linker>()->awakeCount = 10;
  auto* second = templ->AddComponent<Linker>();
  second->awakeCount = 20;
  templ->AddComponent<Linker>()->awakeCount = 30;

  Linker* copy = platform::Instantiate(*second, {1, 0, 0}, platform::Quat::identity);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, second);
  EXPECT_EQ(&copy->gameObject(), GameObject::Find("Rack(Clone)"));
  EXPECT_EQ(copy->awakeCount, 21);  // the copied value, then its own Awake
  EXPECT_EQ(copy->gameObject().GetComponents<Linker>().at(1), copy);
}

}  // namespace

namespace {

// A component whose copy constructor takes its handles over by assignment, into a member and into
// list entries that already exist.
class Assigner : public platform::Behaviour {
 public:
  Ref<GameObject> inside;
  Ref<GameObject> outside;
  std::vector<Ref<GameObject>> list{Ref<GameObject>(), Ref<GameObject>()};
  Assigner() = default;
  Assigner(const Assigner& other) : Behaviour(other) {
    inside = other.inside;
    outside = other.outside;
    for (size_t i = 0; i < list.size(); ++i) list[i] = other.list[i];
  }
};

TEST_F(InstantiateTest, AssignedHandlesFollowTheSameRuleAsCopiedOnes) {
  GameObject* outsider = Make("Outsider");
  GameObject* templ = GameObject::CreateTemplate("Squad");
  GameObject* member = GameObject::CreateTemplate("Member");
  member->transform().SetParent(&templ->transform());
  auto* a = templ->AddComponent<Assigner>();
  a->inside = member;
  a->outside = outsider;
  a->list = {member, outsider};

  GameObject* copy = GameObject::Instantiate(*templ);
  GameObject* copiedMember = &copy->transform().GetChild(0)->gameObject();
  auto* c = copy->GetComponent<Assigner>();
  EXPECT_EQ(c->inside.get(), copiedMember);
  EXPECT_EQ(c->outside.get(), outsider);
  EXPECT_EQ(c->list[0].get(), copiedMember);
  EXPECT_EQ(c->list[1].get(), outsider);

  // Outside an instantiation an assignment is a plain copy.
  Ref<GameObject> plain;
  plain = a->inside;
  EXPECT_EQ(plain.get(), member);
}

}  // namespace

namespace {

// The per-object lookup follows every change of the component list.
TEST_F(InstantiateTest, ComponentLookupsFollowAddsAndDestroys) {
  GameObject* go = Make("go");
  EXPECT_EQ(go->GetComponent<Linker>(), nullptr);
  auto* a = go->AddComponent<Linker>();
  EXPECT_EQ(go->GetComponent<Linker>(), a);
  auto* b = go->AddComponent<Linker>();
  EXPECT_EQ(go->GetComponent<platform::Behaviour>(), a);
  platform::DestroyImmediate(a);
  EXPECT_EQ(go->GetComponent<Linker>(), b);
  EXPECT_EQ(go->GetComponent<platform::Behaviour>(), b);
  platform::Destroy(b);
  EXPECT_EQ(go->GetComponent<Linker>(), b);  // until the end of the frame
  Frames(1);
  EXPECT_EQ(go->GetComponent<Linker>(), nullptr);
  GameObject* copy = GameObject::Instantiate(*go);
  copy->AddComponent<Linker>();
  EXPECT_EQ(go->GetComponent<Linker>(), nullptr);
  EXPECT_NE(copy->GetComponent<Linker>(), nullptr);
}

// The cached list of every component of a type follows the component list the same way.
TEST_F(InstantiateTest, CachedComponentListsFollowAddsAndDestroys) {
  using List = std::vector<platform::Component*>;
  GameObject* go = Make("go");
  EXPECT_TRUE(go->CachedComponents<Linker>().empty());
  auto* a = go->AddComponent<Linker>();
  auto* b = go->AddComponent<Linker>();
  EXPECT_EQ(go->CachedComponents<Linker>(), (List{a, b}));
  EXPECT_EQ(go->CachedComponents<platform::Behaviour>(), (List{a, b}));
  platform::DestroyImmediate(a);
  EXPECT_EQ(go->CachedComponents<Linker>(), (List{b}));
  auto* c = go->AddComponent<Linker>();
  EXPECT_EQ(go->CachedComponents<Linker>(), (List{b, c}));
  EXPECT_EQ(go->CachedComponents<platform::Behaviour>(), (List{b, c}));
}

}  // namespace

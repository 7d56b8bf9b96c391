/*
 * Keeps each scene object as the owner of an ordered component list, and leaves creation and
 * copying to the Engine singleton. Attach and the destructor change that list, and both call
 * ForgetLookups so that no cached lookup outlives the change. Activity in the tree is not stored
 * but worked out by walking up the parents; the searches and message calls test it.
 */
#include "platform/core/game_object.h"

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/scratch_lists.h"

namespace platform {

GameObject::GameObject(std::string n, bool isTemplate, uint32_t reservedSlot)
    : Object(ReservedSlot{reservedSlot}), name(std::move(n)), isTemplate_(isTemplate) {
  // Room for the lookups most objects ever make, made with the object: a pooled one first used in
  // the middle of a fight then looks its modules up without allocating.
  lookups_.reserve(kLookupsAtFirst);
}

GameObject::~GameObject() {
  // Components go first (reverse order), the transform last.
  while (!components_.empty()) {
    ForgetLookups();  // nothing found while the last one goes either
    components_.pop_back();
    // A component destructor run by pop_back may look others up and fill the caches again, so they
    // are dropped a second time.
    ForgetLookups();
  }
}

const std::vector<Behaviour*>& GameObject::contactReceivers() const {
  // The flag, not an empty list, says the cache is filled, so an object without receivers is not
  // scanned again.
  if (contactReceiversKnown_) return contactReceivers_;
  contactReceivers_.clear();
  hearsStay_ = false;
  for (const auto& c : components_) {
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (!b || !(b->passes_ & Behaviour::kContactCalls)) continue;
    contactReceivers_.push_back(b);
    hearsStay_ = hearsStay_ || (b->passes_ & Behaviour::kStayCalls);
  }
  contactReceiversKnown_ = true;
  return contactReceivers_;
}

GameObject* GameObject::Create(std::string name) {
  GameObject* go = Engine::Get().NewObject(std::move(name), false);
  // Added before the object is handed out: transform() dereferences it unchecked, and the
  // destructor, popping from the back, reaches it after components added later.
  go->AddComponent<Transform>();
  return go;
}

GameObject* GameObject::CreateTemplate(std::string name) {
  // The true flag makes activeInHierarchy false whatever activeSelf says, so searches pass a
  // template over and messages do not reach it.
  GameObject* go = Engine::Get().NewObject(std::move(name), true);
  go->AddComponent<Transform>();
  return go;
}

GameObject* GameObject::Instantiate(const GameObject& original) {
  return Engine::Get().InstantiateTree(original, nullptr);
}

GameObject* GameObject::Instantiate(const GameObject& original, Transform* parent) {
  GameObject* copy = Engine::Get().InstantiateTree(original, parent);
  return copy;
}

GameObject* GameObject::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                                    Transform* parent) {
  return Engine::Get().InstantiateTree(original, parent, &position, &rotation);
}

// The queries walk the engine's list directly: a copy of every object per search is not needed.
GameObject* GameObject::Find(std::string_view n) {
  // The name is compared first, so parents are walked only for a match; of several active matches
  // the first in the list wins.
  for (GameObject* go : Engine::Get().objects_)
    if (go->name == n && go->activeInHierarchy()) return go;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
  std::vector<GameObject*> out;
  for (GameObject* go : Engine::Get().objects_)
    if (go->tag == t && go->activeInHierarchy()) out.push_back(go);
  return out;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
  for (GameObject* go : Engine::Get().objects_)
    if (go->tag == t && go->activeInHierarchy()) return go;
  return nullptr;
}

bool GameObject::activeInHierarchy() const {
  if (isTemplate_ || destroyed_) return false;
  // One inactive ancestor is enough: with the root on, its child off and the grandchild on, the
  // grandchild gives false although its own activeSelf is true.
  for (const Transform* t = transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  // Must be read before the flag changes. Under an inactive parent it is false both before and
  // after.
  bool wasActive = activeInHierarchy();
  activeSelf_ = value;
  Engine::Get().OnActivationChanged(*this, wasActive);
}

bool GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  if (auto* t = dynamic_cast<Transform*>(raw)) {
    if (transform_) {
      Debug::LogError("A game object has exactly one transform");
      // The unique_ptr still owns the refused component and destroys it on return, which is why
      // AddComponent gives nullptr, not the raw pointer.
      return false;
    }
    transform_ = t;
  }
  components_.push_back(std::move(c));
  // Comes before the engine is told, so that a lookup made from there finds the new component and
  // not a cached null.
  ForgetLookups();
  Engine::Get().OnComponentAdded(*raw);
  return true;
}

bool GameObject::DeliverMessage(std::string_view method, const MessageArg& arg) {
  bool received = false;
  // Receivers may add or destroy components: walk handles taken before the first call.
  static ScratchLists<Ref<Behaviour>> scratch;
  ScratchLists<Ref<Behaviour>>::Lease receivers(scratch);
  for (auto& c : components_)
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) receivers->emplace_back(b);
  // A behaviour added during these calls is not in the list and misses this message.
  for (auto& r : *receivers) {
    Behaviour* b = r.get();
    if (!b) continue;
    if (b->CallByName(method, arg)) received = true;
  }
  return received;
}

void GameObject::SendMessage(std::string_view method, const MessageArg& arg, SendMessageOptions options) {
  bool received = activeInHierarchy() && DeliverMessage(method, arg);
  if (!received && options == SendMessageOptions::RequireReceiver)
    Debug::LogError("SendMessage " + std::string(method) + " has no receiver!");
}

void GameObject::BroadcastMessage(std::string_view method, const MessageArg& arg, SendMessageOptions options) {
  bool received = false;
  if (activeInHierarchy()) {
    static ScratchLists<Ref<GameObject>> targetScratch;
    static ScratchLists<Transform*> stackScratch;
    ScratchLists<Ref<GameObject>>::Lease targets(targetScratch);
    ScratchLists<Transform*>::Lease stack(stackScratch);
    stack->push_back(transform_);
    while (!stack->empty()) {
      Transform* t = stack->back();
      stack->pop_back();
      // An inactive object cuts off its whole subtree, as its children are never pushed.
      if (!t->gameObject().activeInHierarchy()) continue;
      targets->emplace_back(&t->gameObject());
      // Pushed in reverse so that they pop in order: for A with children B and C, the visit is A,
      // B, all below B, then C.
      for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack->push_back(*it);
    }
    // Activity is tested again here, because an earlier receiver may have switched a collected
    // target off.
    for (auto& r : *targets)
      if (GameObject* go = r.get(); go && go->activeInHierarchy() && go->DeliverMessage(method, arg)) received = true;
  }
  if (!received && options == SendMessageOptions::RequireReceiver)
    Debug::LogError("BroadcastMessage " + std::string(method) + " has no receiver!");
}

}  // namespace platform

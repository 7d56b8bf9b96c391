#pragma once
// One way to put a configured agent together, for scenes, tests and benchmarks: an object (new or
// given) with its module cache first (added by the first With, AuthoredInactive or Build), then the
// modules in the order asked for, each configured as it is added, and the agent's side. The builder names no module
// type, so any module kind (and any floor) can be added through it; the caller includes the modules it adds.
//
//   GameObject* soldier = AgentBuilder("Blue 1").At({0, 0, 4}).AuthoredInactive()
//       .With<Identity>().With<Awareness>([](Awareness& a) { a.sightRange = 40; })
//       .Faction("Blue", {"Red"}, {"Blue"}).Build();

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/math/vector.h"

namespace vandrel {

class AgentBuilder {
 public:
  // A new object of that name at the origin.
  explicit AgentBuilder(std::string name);
  // Modules added to an existing object (which keeps its own module cache if it has one).
  explicit AgentBuilder(platform::GameObject& object);

  // Places the object; `yaw` in degrees about the up axis.
  AgentBuilder& At(const platform::Vector3& position, float yaw = 0.0f);
  // The object stays inactive while modules are added and configured, and wakes in Build: no
  // module's Awake or OnEnable runs before every setting is in place. Without it each module
  // wakes as it is added, like AddComponent on an active object.
  AgentBuilder& AuthoredInactive();

  // Adds a T and runs `configure(T&)` on it at once.
  template <class T, class Configure>
  AgentBuilder& With(Configure&& configure) {
    AddCache();
    if (T* module = object_->AddComponent<T>()) configure(*module);
    return *this;
  }
  template <class T>
  AgentBuilder& With() {
    AddCache();
    object_->AddComponent<T>();
    return *this;
  }

  // The agent's side, applied in Build to whatever answers it: the identity's faction, and the
  // awareness lists when given (empty lists leave the awareness's own).
  AgentBuilder& Faction(std::string side, std::vector<std::string> enemies = {}, std::vector<std::string> friends = {});

  // The first T on the object; null when none.
  template <class T>
  T* Get() const {
    return object_->GetComponent<T>();
  }
  platform::GameObject& object() const { return *object_; }

  // Applies the side and wakes an object authored inactive; returns the object.
  platform::GameObject* Build();

 private:
  void AddCache();  // once, unless the object has one

  platform::GameObject* object_ = nullptr;
  bool cacheAdded_ = false;
  bool wake_ = false;  // Build activates the object
  bool hasSide_ = false;
  std::string side_;
  std::vector<std::string> enemies_;
  std::vector<std::string> friends_;
};

}  // namespace vandrel

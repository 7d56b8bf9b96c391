/*
 * Forwards to the owning game object through a pointer that is null until attachment, so call
 * these only on an attached component.
 */
#include "platform/core/component.h"

#include "platform/core/game_object.h"

namespace platform {

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(const std::string& t) const { return gameObject_->tag == t; }

}  // namespace platform

/*
 * Turns a message's argument into the type a bound method takes, on behalf of CallTable::Convert.
 * Numbers and bools convert among each other, while text, vectors and objects come through only as
 * themselves. A mismatch yields zero, false, empty or null instead of an error.
 */
#include "platform/core/message.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/math/mathf.h"

namespace platform::detail {

float ArgToFloat(const MessageArg& a) {
  if (auto* f = std::get_if<float>(&a)) return *f;
  if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
  if (auto* b = std::get_if<bool>(&a)) return *b ? 1.0f : 0.0f;
  return 0.0f;
}

int ArgToInt(const MessageArg& a) {
  if (auto* i = std::get_if<int>(&a)) return *i;
  // The fraction is dropped toward zero first: 2.9 becomes 2.0 and -2.9 becomes -2.0.
  if (auto* f = std::get_if<float>(&a)) return Mathf::SaturateToInt(std::trunc(static_cast<double>(*f)));
  if (auto* b = std::get_if<bool>(&a)) return *b ? 1 : 0;
  return 0;
}

bool ArgToBool(const MessageArg& a) {
  if (auto* b = std::get_if<bool>(&a)) return *b;
  if (auto* i = std::get_if<int>(&a)) return *i != 0;
  if (auto* f = std::get_if<float>(&a)) return *f != 0.0f;
  return false;
}

std::string ArgToString(const MessageArg& a) {
  if (auto* s = std::get_if<std::string>(&a)) return *s;
  return {};
}

Vector3 ArgToVector(const MessageArg& a) {
  if (auto* v = std::get_if<Vector3>(&a)) return *v;
  return Vector3(0.0f);
}

GameObject* ArgToObject(const MessageArg& a) {
  // Also null when the handle's object has been destroyed.
  if (auto* r = std::get_if<Ref<GameObject>>(&a)) return r->get();
  return nullptr;
}

}  // namespace platform::detail

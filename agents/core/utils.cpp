/*
 * Gathers small helpers that work from their arguments, apart from the weighted draw, which also
 * takes a random number, and the log methods, which forward to the free functions of the same
 * names. Both nearest-object overloads share one walk, so they treat empty entries and ties alike.
 * A helper with no answer says so in its result (null, -1 or an empty string), which callers must
 * check.
 */
#include "agents/core/utils.h"

#include <cmath>
#include <limits>

#include "agents/core/log.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"

namespace vandrel {

using platform::GameObject;
using platform::Vector3;

namespace {

// Shared walk of both nearest-object overloads: `get(i)` yields the i-th entry or null.
template <class Get>
GameObject* NearestOf(size_t count, Get get, const Vector3& point) {
  GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < count; ++i) {
    GameObject* candidate = get(i);
    if (!candidate || candidate->isDestroying()) continue;
    const float distance = platform::Vec3::Distance(candidate->transform().position(), point);
    // The strict test keeps the earliest of equally near objects, and a NaN distance never wins.
    // If no entry qualifies, best stays null.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = candidate;
    }
  }
  return best;
}

}  // namespace

GameObject* Utils::ReturnNearestObject(const std::vector<GameObject*>& objects, const Vector3& point) {
  return NearestOf(
      objects.size(), [&](size_t i) { return objects[i]; }, point);
}

GameObject* Utils::ReturnNearestObject(const std::vector<platform::Ref<GameObject>>& objects, const Vector3& point) {
  return NearestOf(
      objects.size(), [&](size_t i) { return objects[i].get(); }, point);
}

int Utils::IsDestinationInFront(const platform::Transform& transform, const Vector3& point) {
  const Vector3 direction = platform::Vec3::Normalize(point - transform.position());
  // A point exactly level with the object, where the dot product is 0, gives -1.
  return platform::Vec3::Dot(direction, transform.forward()) > 0.0f ? 1 : -1;
}

int Utils::GetRandomWeightedIndex(std::span<const float> weights) {
  float sum = 0.0f;
  for (float w : weights) sum += w;
  float draw = platform::Random::Range(0.0f, sum);
  for (size_t i = 0; i < weights.size(); ++i) {
    // With weights 1 and 3 and a draw of 2.5, the first entry fails and leaves 1.5, which is below
    // 3, so index 1 is returned. Because the test is strict, an entry of weight 0 is not picked;
    // empty or all-zero weights end at -1.
    if (draw < weights[i]) return static_cast<int>(i);
    draw -= weights[i];
  }
  return -1;
}

Vector3 Utils::ScaleVector3(const Vector3& vector, float factor) {
  return {vector.x * factor, vector.y * factor, vector.z * factor};
}

std::string Utils::ProgressBar(int length, float value, float maximum) const {
  if (maximum == 0.0f) return {};
  const float ratio = std::fabs(value / maximum);
  // Stops NaN and infinite ratios here, since converting such a value to size_t below would be
  // undefined.
  if (!std::isfinite(ratio)) return {};
  // nearbyint under the default rounding mode sends halves to the even neighbour; the product is
  // taken in double so a long bar of a large ratio cannot overflow before the cap.
  const double count = static_cast<double>(length) * static_cast<double>(std::nearbyint(ratio));
  // Also turns away a zero or negative length, which must not reach the unsigned cast.
  if (!(count >= 1.0)) return {};
  const double capped = std::fmin(count, static_cast<double>(kMaxProgressBarLength));
  return std::string(static_cast<size_t>(capped), '|');
}

void Utils::Log(std::string_view message) { vandrel::Log(message); }
void Utils::Log2(std::string_view tag, std::string_view message) { vandrel::Log2(tag, message); }
void Utils::LogWarning(std::string_view tag, std::string_view message) { vandrel::LogWarning(tag, message); }
void Utils::LogBot(const GameObject& obj, std::string_view message) { vandrel::LogBot(obj, message); }

}  // namespace vandrel

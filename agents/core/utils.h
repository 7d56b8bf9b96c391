#pragma once
// Small helpers shared by the framework's modules: nearest object, in-front test, weighted draw,
// vector scaling, a text progress bar, and the log lines under the names modules call them by.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "agents/core/base.h"
#include "platform/core/object.h"
#include "platform/math/vector.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace vandrel {

class Utils : public Base {
 public:
  std::string info = "For VANDREL internal use only";  // read by nothing

  // Longest bar ProgressBar returns, in characters; keeps a runaway ratio from building a huge text.
  static constexpr int kMaxProgressBarLength = 1024;

  // The object whose position is nearest `point` (strictly nearer wins, so ties keep the earlier
  // entry). Null, empty-handle and being-destroyed entries are skipped. Null when none is left.
  static platform::GameObject* ReturnNearestObject(const std::vector<platform::GameObject*>& objects,
                                                   const platform::Vector3& point);
  static platform::GameObject* ReturnNearestObject(const std::vector<platform::Ref<platform::GameObject>>& objects,
                                                   const platform::Vector3& point);

  // 1 when `point` lies in front of `transform` (positive dot with its forward), else -1; a point on
  // the transform's own position or exactly beside it gives -1.
  static int IsDestinationInFront(const platform::Transform& transform, const platform::Vector3& point);

  // An index drawn with probability proportional to its weight, or -1 when nothing is chosen
  // (no weights, all zero, or a draw that lands exactly on the whole sum).
  static int GetRandomWeightedIndex(std::span<const float> weights);

  static platform::Vector3 ScaleVector3(const platform::Vector3& vector, float factor);

  // `length` times round(|value / maximum|) (halves to even) characters "|"; empty below one
  // character, for a maximum of 0 or a non-finite ratio. At most kMaxProgressBarLength characters.
  std::string ProgressBar(int length, float value, float maximum) const;

  // The framework's log lines (agents/core/log.h), reachable as Utils members.
  static void Log(std::string_view message);
  static void Log2(std::string_view tag, std::string_view message);
  static void LogWarning(std::string_view tag, std::string_view message);
  static void LogBot(const platform::GameObject& obj, std::string_view message);
};

}  // namespace vandrel

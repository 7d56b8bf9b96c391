#include "agents/core/utils.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::GameObject;
using platform::Ref;
using platform::Vector3;
using vandrel::Utils;

class UtilsTest : public testsupport::EngineTest {};

TEST_F(UtilsTest, NearestObjectTakesTheStrictlyNearestAndKeepsTheEarlierOnTies) {
  GameObject* far = Make("far", {10, 0, 0});
  GameObject* tieA = Make("tieA", {0, 0, 3});
  GameObject* tieB = Make("tieB", {3, 0, 0});
  using List = std::vector<GameObject*>;
  EXPECT_EQ(Utils::ReturnNearestObject(List{far, tieA, tieB}, Vector3(0.0f)), tieA);
  EXPECT_EQ(Utils::ReturnNearestObject(List{far, tieB, tieA}, Vector3(0.0f)), tieB);
  EXPECT_EQ(Utils::ReturnNearestObject(List{far}, Vector3(0.0f)), far);
  EXPECT_EQ(Utils::ReturnNearestObject(std::vector<GameObject*>{}, Vector3(0.0f)), nullptr);
}

TEST_F(UtilsTest, NearestObjectSkipsEmptyAndDestroyedEntries) {
  GameObject* nearDoomed = Make("doomed", {1, 0, 0});
  GameObject* nearGone = Make("gone", {0.5f, 0, 0});
  GameObject* kept = Make("kept", {5, 0, 0});
  std::vector<Ref<GameObject>> handles{nearGone, nullptr, nearDoomed, kept};
  platform::DestroyImmediate(nearGone);
  // A deferred destroy leaves the object in place until the frame ends; it is already on its way out.
  platform::Destroy(nearDoomed);
  std::vector<GameObject*> raw{nullptr, nearDoomed, kept};

  EXPECT_EQ(Utils::ReturnNearestObject(handles, Vector3(0.0f)), kept);
  EXPECT_EQ(Utils::ReturnNearestObject(raw, Vector3(0.0f)), kept);
  EXPECT_EQ(Utils::ReturnNearestObject(std::vector<GameObject*>{nullptr}, Vector3(0.0f)), nullptr);
}

TEST_F(UtilsTest, DestinationInFrontOnlyForPositiveForwardComponent) {
  GameObject* agent = Make("agent", {1, 0, 1});
  agent->transform().SetEulerAngles({0, 90, 0});  // facing +x
  struct Case {
    Vector3 point;
    int expected;
  } cases[] = {
      {{5, 0, 1}, 1},    // straight ahead
      {{2, 3, 5}, 1},    // ahead, off to the side and above
      {{-4, 0, 1}, -1},  // straight behind
      {{1, 0, 8}, -1},   // exactly beside
      {{1, 0, 1}, -1},   // on the agent itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << "," << c.point.z);
    EXPECT_EQ(Utils::IsDestinationInFront(agent->transform(), c.point), c.expected);
  }
}

TEST_F(UtilsTest, WeightedIndexNeverPicksZeroWeights) {
  const std::vector<float> single{0, 5, 0};
  for (int i = 0; i < 200; ++i) ASSERT_EQ(Utils::GetRandomWeightedIndex(single), 1);

  const std::vector<float> pair{1, 0, 3};
  int counts[3] = {0, 0, 0};
  int none = 0;
  for (int i = 0; i < 4000; ++i) {
    const int index = Utils::GetRandomWeightedIndex(pair);
    if (index < 0) ++none;
    else ++counts[index];
  }
  EXPECT_EQ(counts[1], 0);
  EXPECT_LE(none, 2);  // only a draw exactly on the sum chooses nothing
  // Proportional to weight: about a quarter against three quarters.
  EXPECT_GT(counts[0], 700);
  EXPECT_LT(counts[0], 1300);
}

TEST_F(UtilsTest, WeightedIndexWithNothingToChooseIsMinusOne) {
  EXPECT_EQ(Utils::GetRandomWeightedIndex(std::vector<float>{}), -1);
  // The sum is 0, so the draw equals the whole sum and the walk ends without a choice.
  EXPECT_EQ(Utils::GetRandomWeightedIndex(std::vector<float>{0, 0, 0}), -1);
}

TEST_F(UtilsTest, ScaleVector3MultipliesEachComponent) {
  EXPECT_EQ(Utils::ScaleVector3({1, 2, 3}, 2), Vector3(2, 4, 6));
  EXPECT_EQ(Utils::ScaleVector3({1, -2, 3}, -0.5f), Vector3(-0.5f, 1, -1.5f));
}

TEST_F(UtilsTest, ProgressBar) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    int length;
    float value, maximum;
    size_t bars;
  } cases[] = {
      {10, 4, 10, 0},     // 0.4 rounds to 0
      {10, 5, 10, 0},     // 0.5 rounds to the even 0
      {10, 6, 10, 10},    // 0.6 rounds to 1
      {10, 10, 10, 10},   // full
      {10, 25, 10, 20},   // 2.5 rounds to the even 2
      {10, 35, 10, 40},   // 3.5 rounds to the even 4
      {10, -10, 10, 10},  // the ratio's absolute value
      {10, 10, -10, 10},
      {0, 10, 10, 0},
      {-3, 10, 10, 0},  // a negative product is below one character
      {10, 5, 0, 0},    // no maximum: empty instead of a division by zero
      {10, 0, 0, 0},
      {10, inf, 10, 0},  // non-finite ratios give the empty bar
      {10, nan, 10, 0},
      {10, 10, nan, 0},
      {10, 3e38f, 1e-30f, 0},                             // overflows to infinity
      {10, 1000, 1, Utils::kMaxProgressBarLength},        // capped
      {1 << 30, 1e30f, 1, Utils::kMaxProgressBarLength},  // capped without overflow
  };
  const Utils& utils = *Make("utils")->AddComponent<Utils>();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " " << c.value << "/" << c.maximum);
    const std::string bar = utils.ProgressBar(c.length, c.value, c.maximum);
    EXPECT_EQ(bar, std::string(c.bars, '|'));
  }
}

}  // namespace

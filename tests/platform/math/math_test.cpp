/*
 * Checks the vector, quaternion, scalar and smoothing helpers against fixed results: the
 * left-handed, y-up convention, rounding of halves to even, and defined answers for zero, tiny,
 * NaN or out-of-range input. The tests share no state and need no engine fixture, so they can run
 * in any order. Smoothing is tested by feeding its result and velocity back in, step by step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/math.h"

namespace {

using namespace platform;

constexpr float kEps = 1e-4f;

void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, kEps);
  EXPECT_NEAR(a.y, b.y, kEps);
  EXPECT_NEAR(a.z, b.z, kEps);
}

// Below the length cutoff a vector becomes zero, not a unit vector, and an angle with zero is 0
// instead of NaN.
TEST(VectorTest, NormaliseAndAngleOfTinyVectorsAreZero) {
  EXPECT_EQ(Vec3::Normalize({1e-6f, 0, 0}), Vec3::zero);
  EXPECT_EQ(Vec3::Angle(Vec3::zero, Vec3::forward), 0.0f);
  EXPECT_NEAR(Vec3::Angle(Vec3::forward, Vec3::right), 90.0f, kEps);
  EXPECT_NEAR(Vec3::SignedAngle(Vec3::forward, Vec3::right, Vec3::up), 90.0f, kEps);
}

TEST(QuaternionTest, LeftHandedYawTurnsForwardToRight) {
  ExpectNear(Quat::Euler(0, 90, 0) * Vec3::forward, Vec3::right);
  ExpectNear(Quat::Euler(90, 0, 0) * Vec3::forward, Vec3::down);
  ExpectNear(Quat::Euler(0, 0, 90) * Vec3::right, Vec3::up);
}

TEST(QuaternionTest, EulerAnglesRoundTripInZXYOrder) {
  const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {45, 0, 0}, {350, 100, 5}};
  for (const Vector3& e : cases) {
    Quaternion q = Quat::Euler(e);
    Quaternion back = Quat::Euler(Quat::EulerAngles(q));
    // Compares rotations, not angles: different angle triples, such as 350 and -10 on one axis,
    // can mean the same turn.
    EXPECT_LT(Quat::Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(QuaternionTest, LookRotationOfZeroIsIdentityAndOtherwiseFacesTheDirection) {
  EXPECT_EQ(Quat::LookRotation(Vec3::zero), Quat::identity);
  ExpectNear(Quat::LookRotation({1, 0, 1}) * Vec3::forward, Vec3::Normalize({1, 0, 1}));
  ExpectNear(Quat::LookRotation(Vec3::up) * Vec3::forward, Vec3::up);
}

TEST(MathfTest, ScalarHelpersFollowTheEngineRules) {
  EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
  EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
  EXPECT_EQ(Mathf::RoundToInt(-0.5f), 0);
  // The factor is clamped, so 2 acts as 1. LerpAngle below takes the short way, 350 + 20 x 0.5 =
  // 360, and does not wrap it to 0.
  EXPECT_EQ(Mathf::Lerp(0, 10, 2), 10.0f);
  EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, kEps);
  EXPECT_NEAR(Mathf::DeltaAngle(350, 10), 20.0f, kEps);
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  float v = 0;
  float x = 0;
  // v carries the speed from step to step and must persist; 200 x 0.02 gives 4 s to settle.
  for (int i = 0; i < 200; ++i) x = Mathf::SmoothDamp(x, 10, v, 0.3f, 0.02f);
  EXPECT_NEAR(x, 10.0f, 0.01f);
}

TEST(TransformMathTest, MoveTowardsStopsAtTheTarget) {
  ExpectNear(Vec3::MoveTowards({0, 0, 0}, {0, 0, 1}, 5.0f), {0, 0, 1});
  ExpectNear(Vec3::MoveTowards({0, 0, 0}, {0, 0, 10}, 1.0f), {0, 0, 1});
}

}  // namespace

namespace {

// Conversions to whole numbers saturate at the int range, and a NaN gives 0, instead of an undefined cast.
TEST(MathfTest, WholeNumberConversionsSaturateAndMapNaNToZero) {
  const float nan = std::nanf("");
  struct Case {
    float v;
    int round, floor, ceil;
  };
  const Case cases[] = {
      {-2.5f, -2, -3, -2},
      {1e20f, 2147483647, 2147483647, 2147483647},
      {-1e20f, -2147483647 - 1, -2147483647 - 1, -2147483647 - 1},
      {platform::Mathf::Infinity, 2147483647, 2147483647, 2147483647},
      {nan, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::Mathf::RoundToInt(c.v), c.round) << c.v;
    EXPECT_EQ(platform::Mathf::FloorToInt(c.v), c.floor) << c.v;
    EXPECT_EQ(platform::Mathf::CeilToInt(c.v), c.ceil) << c.v;
  }
  // Round returns a float and does not saturate, so 3e9 passes the int limit unchanged.
  EXPECT_EQ(platform::Mathf::Round(3e9f), 3e9f);
  EXPECT_EQ(platform::Mathf::Round(2.5f), 2.0f);
}

}  // namespace

namespace {

// The maximum speed bounds the speed of the whole vector, not each axis on its own.
TEST(VectorTest, SmoothDampKeepsItsSpeedWithinTheMaximumOnADiagonal) {
  Vector3 x{0, 0, 0};
  Vector3 v{0, 0, 0};
  const Vector3 target{10, 10, 10};
  for (int i = 0; i < 200; ++i) {
    x = Vec3::SmoothDamp(x, target, v, 1.0f, 0.02f, 1.0f);
    // A limit applied to each axis would allow a speed of about 1.73 here, the root of three.
    ASSERT_LE(Vec3::Magnitude(v), 1.0f + 1e-3f) << "step " << i;
  }
  // No maximum by default: it arrives, and stops on the target instead of passing it.
  v = Vec3::zero;
  for (int i = 0; i < 500; ++i) x = Vec3::SmoothDamp(x, target, v, 0.3f, 0.02f);
  ExpectNear(x, target);
  EXPECT_LT(Vec3::Magnitude(v), 1e-2f);
}

}  // namespace

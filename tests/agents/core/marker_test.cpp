/*
 * Records the gizmo shapes a marker draws and checks their order, place, size and colour.
 */
#include "agents/core/marker.h"

#include "platform/core/gizmos.h"
#include "platform/core/transform.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::Color;
using platform::Gizmos;
using platform::Vector3;

class MarkerTest : public testsupport::EngineTest {
 protected:
  // Recording is global to Gizmos, so it is stopped and emptied here even when a test ends early,
  // or later tests would inherit it.
  void TearDown() override {
    Gizmos::SetRecording(false);
    Gizmos::Clear();
    EngineTest::TearDown();
  }
};

TEST_F(MarkerTest, DrawsCubeSphereAndForwardLine) {
  platform::GameObject* go = Make("marker", {1, 2, 3});
  go->transform().SetEulerAngles({0, 90, 0});  // forward is +x
  auto* marker = go->AddComponent<vandrel::Marker>();
  marker->markerSize = 4;
  Gizmos::Clear();
  Gizmos::SetRecording(true);
  marker->OnDrawGizmos();
  const auto& shapes = Gizmos::Recorded();
  ASSERT_EQ(shapes.size(), 3u);
  EXPECT_EQ(shapes[0].kind, "cube");
  EXPECT_EQ(shapes[0].a, Vector3(1, 2, 3));
  EXPECT_EQ(shapes[0].b, Vector3(4, 4, 4));
  EXPECT_EQ(shapes[0].color, Color(0, 0, 1, 0.5f));
  EXPECT_EQ(shapes[1].kind, "sphere");
  EXPECT_EQ(shapes[1].a, Vector3(1, 2, 3));
  // The radius stays 0.5 with markerSize at 4; only the cube follows the size.
  EXPECT_FLOAT_EQ(shapes[1].radius, 0.5f);
  EXPECT_EQ(shapes[1].color, Color::yellow());
  EXPECT_EQ(shapes[2].kind, "line");
  EXPECT_EQ(shapes[2].a, Vector3(1, 2, 3));
  // The line runs 5 units forward, from x = 1 to x = 6. The tolerance absorbs rounding from the 90
  // degree rotation.
  EXPECT_NEAR(shapes[2].b.x, 6, 1e-4);
  EXPECT_NEAR(shapes[2].b.y, 2, 1e-4);
  EXPECT_NEAR(shapes[2].b.z, 3, 1e-4);
  EXPECT_EQ(shapes[2].color, Color::red());
}

}  // namespace

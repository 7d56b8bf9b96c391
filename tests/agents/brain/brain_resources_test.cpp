// Images embedded in the framework, loaded through the brain.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "agents/brain/brain.h"
#include "platform/render/texture2d.h"
#include "platform/resources/embedded_resources.h"
#include "tests/agents/brain/brain_kit.h"
#include "tests/support/engine_fixture.h"

namespace {

using vandrel::Brain;

// A 2 x 1 bitmap: a red pixel, then a blue one (rows padded to four bytes).
constexpr std::array<uint8_t, 62> kTwoPixels = {
    'B', 'M', 62,  0,   0,    0,    0, 0, 0,    0,    54, 0, 0, 0,                     // file header
    40,  0,   0,   0,   2,    0,    0, 0, 1,    0,    0,  0, 1, 0, 24, 0, 0, 0, 0, 0,  // info header
    8,   0,   0,   0,   0x13, 0x0B, 0, 0, 0x13, 0x0B, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0,
    0,   0,   255, 255, 0,    0,    0, 0};  // pixels, blue-green-red
// Plain text under an image name: the lookup finds an entry, so the failure has to come from the
// decoder.
constexpr std::array<uint8_t, 12> kGarbage = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};

class BrainResourcesTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Entries are registered with the "Vandrel.Resources." prefix, while the tests ask for the
    // bare name, so the loader has to add the prefix itself.
    platform::EmbeddedResources::Register("Vandrel.Resources.dot.bmp", kTwoPixels.data(), kTwoPixels.size());
    platform::EmbeddedResources::Register("Vandrel.Resources.broken.png", kGarbage.data(), kGarbage.size());
  }
  void TearDown() override {
    // The texture registry is shared static state. A texture left under "dot.bmp" would take
    // precedence over the embedded image in a later test.
    platform::Texture2D::ClearRegistered();
    EngineTest::TearDown();
  }
  static std::string Warn(const std::string& name, const std::string& why) {
    return braintest::Warning("Brain", "Embedded image '" + name + "' " + why + ". No image loaded.");
  }
};

// The requested 16 x 16 does not scale the result: the bitmap's own 2 x 1 size wins. Its first
// pixel bytes 0, 0, 255 are blue, green, red, so they decode to (1, 0, 0), and alpha, which the
// file lacks, becomes 1.
TEST_F(BrainResourcesTest, EmbeddedImageIsDecoded) {
  std::shared_ptr<platform::Texture2D> image = Brain::LoadDllResource("dot.bmp", 16, 16);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width(), 2);
  EXPECT_EQ(image->height(), 1);
  EXPECT_FALSE(image->mipChain());
  EXPECT_EQ(image->GetPixel(0, 0), platform::Color(1, 0, 0, 1));
  EXPECT_EQ(image->GetPixel(1, 0), platform::Color(0, 0, 1, 1));
}

TEST_F(BrainResourcesTest, ShippedTextureOfTheNameComesFirst) {
  auto shipped = std::make_shared<platform::Texture2D>(4, 4);
  platform::Texture2D::Register("dot.bmp", shipped);
  // Pointer equality shows that the registered object itself is returned, although an embedded
  // image of the same name exists.
  EXPECT_EQ(Brain::LoadDllResource("dot.bmp", 16, 16), shipped);
  // Shipped textures are looked up by name, not as files: a folder in the name is fine there.
  auto icon = std::make_shared<platform::Texture2D>(2, 2);
  platform::Texture2D::Register("UI/icon", icon);
  EXPECT_EQ(Brain::LoadDllResource("UI/icon", 16, 16), icon);
  EXPECT_EQ(LogCount("Embedded image"), 0) << AllLogs();
}

TEST_F(BrainResourcesTest, MissingUndecodableOrEscapingNamesGiveNothingAndSaySo) {
  EXPECT_EQ(Brain::LoadDllResource("absent.png", 8, 8), nullptr);
  EXPECT_EQ(braintest::ExactLines(Warn("absent.png", "was not found")), 1) << AllLogs();
  EXPECT_EQ(Brain::LoadDllResource("broken.png", 8, 8), nullptr);
  EXPECT_EQ(braintest::ExactLines(Warn("broken.png", "could not be decoded")), 1);
  // Both kinds of slash and the empty name are refused before any lookup, so the reason given
  // differs from "was not found". Each name yields its own line, hence a count of one per name.
  for (const char* name : {"", "../dot.bmp", "sub/dot.bmp", "..\\dot.bmp"}) {
    EXPECT_EQ(Brain::LoadDllResource(name, 8, 8), nullptr) << name;
    EXPECT_EQ(braintest::ExactLines(Warn(name, "is not a plain resource name")), 1) << name;
  }
}

TEST_F(BrainResourcesTest, ReadingAStreamTakesEveryByteAndKeepsItsPosition) {
  std::vector<uint8_t> big(10000);
  // Multiplying by 7 gives neighbouring bytes different values, so shifted or repeated data would
  // not compare equal.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7);
  for (size_t size : {size_t{0}, size_t{4096}, size_t{4097}, big.size()}) {
    platform::ResourceStream stream(big.data(), size);
    // Starting halfway, for example at 2048 of 4097, shows that reading covers the stream from
    // byte 0 and then puts the position back. The sizes include an empty stream and both sides of
    // 4096.
    stream.SetPosition(static_cast<int64_t>(size / 2));
    std::vector<uint8_t> bytes = Brain::ReadStreamFully(stream);
    EXPECT_EQ(bytes, std::vector<uint8_t>(big.begin(), big.begin() + static_cast<std::ptrdiff_t>(size))) << size;
    EXPECT_EQ(stream.Position(), static_cast<int64_t>(size / 2)) << size;
  }
}

}  // namespace

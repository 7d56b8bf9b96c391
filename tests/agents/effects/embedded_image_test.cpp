/*
 * Checks how embedded image files become textures: reading a stream whole, decoding a file, and
 * choosing between a registered texture, an embedded file and a refusal. Texture2D::Register and
 * EmbeddedResources::Register supply the names that the loaders then look up.
 */
#include "agents/effects/embedded_image.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "agents/effects/effects_builder.h"
#include "platform/render/texture2d.h"
#include "platform/resources/embedded_resources.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::ResourceStream;
using platform::Texture2D;

class EmbeddedImageTest : public testsupport::EngineTest {
 protected:
  // Registered textures win over embedded files, so one left behind would hide the file that the
  // decoding test wants.
  void TearDown() override {
    Texture2D::ClearRegistered();
    EngineTest::TearDown();
  }
};

TEST_F(EmbeddedImageTest, ReadsWholeStreamsAroundTheBufferSizesAndRestoresThePosition) {
  // Covers empty, one byte, and both sides of 4096; 20000 is four full blocks plus 3616 bytes.
  for (size_t size : {size_t{0}, size_t{1}, size_t{4095}, size_t{4096}, size_t{4097}, size_t{8192}, size_t{20000}}) {
    SCOPED_TRACE(size);
    std::vector<uint8_t> data(size);
    // Wraps at 256, so index 36 gives 255 and index 37 gives 6. Neighbouring bytes differ, which
    // exposes a lost or shifted byte.
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>(i * 7 + 3);
    ResourceStream stream(data.data(), data.size());
    // Starting halfway shows that the read covers the whole stream and then puts the position
    // back, 2048 for 4097 bytes.
    stream.SetPosition(static_cast<int64_t>(size / 2));
    EXPECT_EQ(vandrel::ReadStreamBytes(stream), data);
    EXPECT_EQ(stream.Position(), static_cast<int64_t>(size / 2));
  }
}

TEST_F(EmbeddedImageTest, DecodesTheFrameworksOwnFile) {
  ASSERT_TRUE(platform::EmbeddedResources::Exists("Vandrel.Resources.label_backdrop.png"));
  std::shared_ptr<Texture2D> image = vandrel::EffectsBuilder::LoadDllResource("label_backdrop.png", 64, 64);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width(), 4);  // the decoded file's own size replaces the requested one
  EXPECT_EQ(image->height(), 4);
  EXPECT_EQ(image->format(), platform::TextureFormat::ARGB32);
  EXPECT_FALSE(image->mipChain());
}

TEST_F(EmbeddedImageTest, ShippedTextureWinsAndMissingOrBrokenFilesAreHandled) {
  auto shipped = std::make_shared<Texture2D>(2, 2);
  Texture2D::Register("label_backdrop.png", shipped);
  EXPECT_EQ(vandrel::LoadDllResource("label_backdrop.png", 8, 8), shipped);
  // Shipped textures are found by their registered name, folders included; only file names are plain.
  auto icon = std::make_shared<Texture2D>(2, 2);
  Texture2D::Register("UI/icon", icon);
  vandrel::EmbeddedImageResult result = vandrel::EmbeddedImageResult::Missing;
  EXPECT_EQ(vandrel::ReadEmbeddedImage("UI/icon", 8, 8, result), icon);
  EXPECT_EQ(result, vandrel::EmbeddedImageResult::Shipped);
  EXPECT_EQ(vandrel::EffectsBuilder::LoadDllResource("UI/icon", 8, 8), icon);

  EXPECT_EQ(vandrel::LoadDllResource("no_such_image.png", 8, 8), nullptr);

  static const uint8_t kGarbage[] = {1, 2, 3, 4, 5};
  platform::EmbeddedResources::Register("Vandrel.Resources.broken.png", kGarbage, sizeof kGarbage);
  // Unreadable bytes still give a texture of the requested size, unlike a missing file, which
  // gives null.
  std::shared_ptr<Texture2D> broken = vandrel::LoadDllResource("broken.png", 8, 3);
  ASSERT_NE(broken, nullptr);
  EXPECT_EQ(broken->width(), 8);
  EXPECT_EQ(broken->height(), 3);
}

TEST_F(EmbeddedImageTest, NamesThatCouldReachOutsideTheEmbeddedFilesAreRefused) {
  static const uint8_t kBytes[] = {1, 2, 3};
  // Registered under the exact name a lookup would build, so the null below comes from the refusal
  // and not from a missing file.
  platform::EmbeddedResources::Register("Vandrel.Resources.sub/../x.png", kBytes, sizeof kBytes);
  for (const char* name : {"../x.png", "sub/../x.png", "a\\b.png", ""}) {
    vandrel::EmbeddedImageResult result = vandrel::EmbeddedImageResult::Decoded;
    EXPECT_EQ(vandrel::ReadEmbeddedImage(name, 4, 4, result), nullptr) << name;
    EXPECT_EQ(result, vandrel::EmbeddedImageResult::BadName) << name;
  }
}

}  // namespace

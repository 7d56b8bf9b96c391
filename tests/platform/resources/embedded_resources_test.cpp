/*
 * Checks the path from bytes linked into the program to pixels in a texture. Resources are opened
 * by full name as streams, read whole through ReadAll and decoded by Texture2D::LoadImage. The
 * other tests cover the edges of that path: seeks and reads beyond the limits, data that is no
 * image, and textures too large to create. PNG input for the failure cases is encoded in memory
 * with stb_image_write, so no file is needed.
 */
#include "platform/resources/embedded_resources.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "platform/render/texture2d.h"
#include "tests/support/engine_fixture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

using namespace platform;

class EmbeddedResourcesTest : public testsupport::EngineTest {};

// Reads a whole stream the way the framework's image loader does: growing buffer, position kept.
std::vector<uint8_t> ReadAll(ResourceStream& s) {
  // Read may return less than asked, so the loop goes on until it yields nothing. The caller's
  // position is put back at the end.
  const int64_t keep = s.Position();
  s.SetPosition(0);
  std::vector<uint8_t> buffer(4096);
  int count = 0;
  for (;;) {
    const int n = s.Read(buffer, count, static_cast<int>(buffer.size()) - count);
    if (n <= 0) break;
    count += n;
    if (count < static_cast<int>(buffer.size())) continue;
    // A full buffer may also mean that the stream is exactly used up. Probing one byte tells the
    // two apart and avoids a needless doubling; the probed byte has to be stored, as it is already
    // consumed. For 10000 bytes the buffer grows 4096, 8192, 16384.
    const int next = s.ReadByte();
    if (next < 0) break;
    buffer.resize(buffer.size() * 2);
    buffer[static_cast<size_t>(count++)] = static_cast<uint8_t>(next);
  }
  s.SetPosition(keep);
  buffer.resize(static_cast<size_t>(count));
  return buffer;
}

TEST_F(EmbeddedResourcesTest, TheFrameworksFilesAreLinkedInAndDecodeAsImages) {
  // Registered by a static initialiser inside the framework's static library.
  auto stream = EmbeddedResources::Open("Vandrel.Resources.label_backdrop.png");
  ASSERT_TRUE(stream.has_value());
  EXPECT_EQ(stream->Length(), 76);
  const std::vector<uint8_t> bytes = ReadAll(*stream);
  ASSERT_EQ(bytes.size(), 76u);

  // The 2 by 2 size is a placeholder: a successful load takes on the size of the image.
  Texture2D image(2, 2, TextureFormat::ARGB32, false);
  ASSERT_TRUE(image.LoadImage(bytes));
  EXPECT_EQ(image.width(), 4);
  EXPECT_EQ(image.height(), 4);
  EXPECT_EQ(image.GetPixel(0, 3), Color::white());  // the file's top row
  EXPECT_EQ(image.GetPixel(3, 0).a, 128.0f / 255.0f);
  EXPECT_FALSE(EmbeddedResources::Exists("Vandrel.Resources.missing.png"));
  EXPECT_FALSE(EmbeddedResources::Open("label_backdrop.png").has_value());  // the prefix is part of the name
}

TEST_F(EmbeddedResourcesTest, StreamsSeekReadToTheEndAndRefuseReadsOutsideTheBuffer) {
  std::vector<uint8_t> data(10000);
  // The bytes wrap at 256, so the value at index i is i % 256.
  std::iota(data.begin(), data.end(), 0);
  EmbeddedResources::Register("Test.big", data.data(), data.size());
  auto s = EmbeddedResources::Open("Test.big");
  ASSERT_TRUE(s);
  s->Seek(123, SeekOrigin::Begin);
  EXPECT_EQ(ReadAll(*s), data);   // across two buffer doublings
  EXPECT_EQ(s->Position(), 123);  // and the position kept

  // 10000 - 1 = 9999, the last byte, whose value is 15. Reading it moves to the end, where
  // ReadByte gives -1 and Read gives 0.
  EXPECT_EQ(s->Seek(-1, SeekOrigin::End), 9999);
  EXPECT_EQ(s->ReadByte(), 9999 % 256);
  EXPECT_EQ(s->ReadByte(), -1);
  std::vector<uint8_t> small(8);
  EXPECT_EQ(s->Read(small, 0, 8), 0);
  // 10000 - 20000 would be negative; the position stops at 0.
  s->Seek(-20000, SeekOrigin::Current);
  EXPECT_EQ(s->Position(), 0);
  // Offset 4 plus 8 bytes exceeds the 8 available, and -1 lies before the start. Both are refused
  // whole, with a log line each and the position unmoved.
  EXPECT_EQ(s->Read(small, 4, 8), 0);
  EXPECT_EQ(s->Read(small, -1, 2), 0);
  EXPECT_EQ(LogCount("does not fit a buffer"), 2);
  EXPECT_EQ(s->Position(), 0);
  // 6 + 2 fits exactly, so bytes 0 and 1 land in the last two places.
  EXPECT_EQ(s->Read(small, 6, 2), 2);
  EXPECT_EQ(small[7], 1);
}

// Write callback for stb; context is the vector that collects the output, and appending keeps
// earlier pieces.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

TEST_F(EmbeddedResourcesTest, ImagesThatDoNotDecodeLeaveTheTextureAsCreated) {
  Texture2D tex(8, 4, TextureFormat::ARGB32, false);
  tex.SetPixel(1, 1, Color::red());
  std::vector<uint8_t> png;
  const uint8_t rgba[2 * 3 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 9, 1, 2, 3, 4, 5, 6, 7, 8};
  ASSERT_NE(stbi_write_png_to_func(Append, &png, 2, 3, 4, rgba, 2 * 4), 0);
  // Empty data, bytes with no image header, and a real PNG cut in half, which fails only after its
  // header has been accepted as valid.
  for (std::vector<uint8_t> bad :
       {std::vector<uint8_t>{}, std::vector<uint8_t>{1, 2, 3},
        std::vector<uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2))}) {
    EXPECT_FALSE(tex.LoadImage(bad));
    EXPECT_EQ(tex.width(), 8);
    EXPECT_EQ(tex.GetPixel(1, 1), Color::red());
  }
  ASSERT_TRUE(tex.LoadImage(png));
  EXPECT_EQ(tex.width(), 2);
  EXPECT_EQ(tex.height(), 3);
  EXPECT_EQ(tex.GetPixel(0, 2), Color::red());  // first row of the file is the top
  // Coordinates outside the 2 by 3 image read as clear.
  EXPECT_EQ(tex.GetPixel(9, 9), Color::clear());

  Texture2D::Register("Logo", std::make_shared<Texture2D>(tex));
  EXPECT_EQ(Texture2D::Find("Logo")->height(), 3);
  EXPECT_EQ(Texture2D::Find("logo"), nullptr);
}

}  // namespace

namespace {

using namespace platform;

TEST_F(EmbeddedResourcesTest, OversizedTexturesAreRefusedInsteadOfTakingTheMemory) {
  // At four bytes a pixel this would need 40 GB. The refused texture has size 0, so writes to it
  // are dropped and reads give clear.
  Texture2D huge(100000, 100000, TextureFormat::ARGB32, false);
  EXPECT_EQ(huge.width(), 0);
  EXPECT_EQ(LogCount("larger than 16384 a side"), 1);
  huge.SetPixel(0, 0, Color::red());
  EXPECT_EQ(huge.GetPixel(0, 0), Color::clear());
  // A side of exactly kMaxSize is still accepted, and no second log line appears.
  Texture2D fine(Texture2D::kMaxSize, 2);
  EXPECT_EQ(fine.width(), Texture2D::kMaxSize);
  EXPECT_EQ(fine.GetPixel(5, 1), Color::clear());
  EXPECT_EQ(LogCount("larger than"), 1);
}

}  // namespace

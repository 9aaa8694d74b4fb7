// Pictures opened from PNG files: the size at once, the pixels on first need, only the
// renderer's copy kept after a draw unless something reads them, unloading and loading again,
// and files that turn out bad — all drawing exactly as a picture decoded at once.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Texture.h"
#include "tests/engine/MediaTestSupport.h"
#include "tests/engine/TempFolder.h"

namespace engine {
namespace {

constexpr int kSize = 24;

// A 6 × 4 picture with a colour ramp, a half-transparent row and a fully transparent corner (the
// corner's colour is what bleeding into transparent pixels changes on upload).
Texture Fixture() {
  Texture t(6, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      const uint8_t alpha = y == 3 ? 128 : 255;
      t.SetPixel(x, y, {static_cast<uint8_t>(40 * x), static_cast<uint8_t>(60 * y), 200, alpha});
    }
  }
  t.SetPixel(0, 0, {0, 0, 0, 0});
  t.SetPixel(1, 0, {0, 0, 0, 0});
  return t;
}

bool SamePixels(const Texture& a, const Texture& b) {
  return a.width() == b.width() && a.height() == b.height() &&
         std::memcmp(a.pixels(), b.pixels(), static_cast<size_t>(a.width()) * a.height() * 4) == 0;
}

class LazyTextureTest : public ::testing::Test {
 protected:
  LazyTextureTest() : file((folder / "picture.png").string()) {
    EXPECT_TRUE(Fixture().WritePng(file));
    renderer = OffscreenRenderer::Create(kSize, kSize);
  }

  // One frame with `t` stretched over the whole output, read back.
  Texture Draw(const Texture& t) { return DrawOn(*renderer, t); }
  static Texture DrawOn(OffscreenRenderer& on, const Texture& t) {
    on.Clear(Color(0.2f, 0.4f, 0.6f, 1));
    on.DrawTexture(t, Rect(0, 0, static_cast<float>(t.width()), static_cast<float>(t.height())),
                   Rect(0, 0, kSize, kSize), {});
    on.Present();
    return on.ReadPixels();
  }

  testing::TempFolder folder;
  std::string file;
  std::unique_ptr<OffscreenRenderer> renderer;
};

TEST_F(LazyTextureTest, KnowsItsSizeAtOnceAndDecodesTheFilesPixelsOnFirstRead) {
  auto lazy = Texture::OpenPng(file);
  ASSERT_NE(lazy, nullptr);
  EXPECT_EQ(lazy->width(), 6);
  EXPECT_EQ(lazy->height(), 4);
  EXPECT_FALSE(lazy->pixelsInMemory());
  EXPECT_EQ(lazy->sourceFile(), file);
  EXPECT_TRUE(SamePixels(*lazy, Fixture()));
  EXPECT_TRUE(lazy->pixelsInMemory());
}

TEST_F(LazyTextureTest, ADrawKeepsOnlyTheRenderersCopyUntilAReaderAsksAndDrawsAsAnEagerPicture) {
  // The eager picture is drawn as often on a renderer of its own: a software renderer keeps a
  // sprite's scaled drawing from its second draw on, and that blends with other rounding.
  auto reference = OffscreenRenderer::Create(kSize, kSize);
  const auto eager = Texture::LoadPng(file);
  auto lazy = Texture::OpenPng(file);
  ASSERT_NE(lazy, nullptr);
  EXPECT_TRUE(SamePixels(Draw(*lazy), DrawOn(*reference, *eager)));
  EXPECT_TRUE(lazy->uploaded());
  EXPECT_FALSE(lazy->pixelsInMemory()) << "the CPU pixels go once uploaded";

  // A hit test or a mask reads them: decoded again, unchanged by the upload's bleeding, and kept.
  EXPECT_EQ(lazy->GetPixel(0, 0), (Rgba8{0, 0, 0, 0}));
  EXPECT_EQ(lazy->GetPixel(5, 3), (Rgba8{200, 180, 200, 128}));
  EXPECT_TRUE(SamePixels(Draw(*lazy), DrawOn(*reference, *eager)));
  EXPECT_TRUE(lazy->pixelsInMemory()) << "a read after a drop keeps the pixels";
}

TEST_F(LazyTextureTest, AnUnloadedPictureDrawsTheSameWhenNeededAgain) {
  auto lazy = Texture::OpenPng(file);
  ASSERT_NE(lazy, nullptr);
  const Texture first = Draw(*lazy);
  const uint64_t drawnIn = lazy->lastDrawnFrame();
  EXPECT_EQ(drawnIn, Texture::framesPresented());
  lazy->Unload();
  EXPECT_FALSE(lazy->uploaded());
  EXPECT_FALSE(lazy->pixelsInMemory());
  EXPECT_TRUE(SamePixels(Draw(*lazy), first));
  EXPECT_GT(lazy->lastDrawnFrame(), drawnIn);
}

TEST_F(LazyTextureTest, AChangedPictureIsAPictureInMemoryFromThenOn) {
  auto lazy = Texture::OpenPng(file);
  ASSERT_NE(lazy, nullptr);
  lazy->SetPixel(2, 1, {255, 0, 0, 255});
  EXPECT_TRUE(lazy->sourceFile().empty());
  Draw(*lazy);
  lazy->Unload();
  EXPECT_TRUE(lazy->pixelsInMemory()) << "its pixels exist nowhere else";
  EXPECT_EQ(lazy->GetPixel(2, 1), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(lazy->GetPixel(3, 1), Fixture().GetPixel(3, 1));
}

TEST_F(LazyTextureTest, FilesThatAreNoPicturesGiveNothingAndBadPixelsShowTransparent) {
  test::CapturedMediaLog log;
  std::vector<uint8_t> png = Fixture().EncodePng();
  const auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = (folder / name).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  };
  std::vector<uint8_t> zeroWidth = png;
  std::fill(zeroWidth.begin() + 16, zeroWidth.begin() + 20, 0);
  struct Refused {
    const char* what;
    std::string path;
  };
  const Refused refused[] = {
      {"text", write("text.png", {'h', 'e', 'l', 'l', 'o'})},
      {"no file", (folder / "missing.png").string()},
      {"a zero width", write("zero.png", zeroWidth)},
      {"only the signature", write("short.png", std::vector<uint8_t>(png.begin(), png.begin() + 8))},
  };
  for (const Refused& r : refused) {
    EXPECT_EQ(Texture::OpenPng(r.path), nullptr) << r.what;
    EXPECT_TRUE(log.Contains(r.path)) << r.what;
  }

  // The header reads but the pixels do not: reported when first needed, transparent, no retry.
  auto truncated = Texture::OpenPng(write("truncated.png", std::vector<uint8_t>(png.begin(), png.begin() + 40)));
  ASSERT_NE(truncated, nullptr);
  EXPECT_EQ(truncated->GetPixel(4, 2), (Rgba8{0, 0, 0, 0}));
  EXPECT_TRUE(log.Contains("truncated.png is shown transparent"));
  EXPECT_TRUE(truncated->sourceFile().empty());

  // The file changed under an opened picture: its size is kept, its pixels are not taken.
  auto replaced = Texture::OpenPng(file);
  ASSERT_NE(replaced, nullptr);
  ASSERT_TRUE(Texture(3, 3, {9, 9, 9, 255}).WritePng(file));
  const Texture drawn = Draw(*replaced);
  EXPECT_TRUE(log.Contains("is 3x3 now, not the 6x4"));
  EXPECT_EQ(drawn.GetPixel(kSize / 2, kSize / 2), (Rgba8{51, 102, 153, 255})) << "only the clear colour shows";
}

}  // namespace
}  // namespace engine

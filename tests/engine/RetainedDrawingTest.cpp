// What the software renderer keeps between frames (the last frame as one picture with only what
// changed drawn again, scaled and tinted sprites in its own format) must never show: every frame of a sequence has to
// look like the same frame drawn once by a renderer that has kept nothing.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawnSpriteCache.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Sprite.h"
#include "tests/engine/TempFolder.h"

namespace engine {
namespace {

constexpr int kWidth = 160, kHeight = 120;

// The largest difference of any channel of any pixel.
int MaxChannelDifference(const Texture& a, const Texture& b) {
  if (a.width() != b.width() || a.height() != b.height()) return 256;
  int worst = 0;
  const size_t bytes = static_cast<size_t>(a.width()) * a.height() * 4;
  for (size_t i = 0; i < bytes; ++i) worst = std::max(worst, std::abs(a.pixels()[i] - b.pixels()[i]));
  return worst;
}

// Green left half, blue right half, a transparent border: scaled draws show where each part went.
std::shared_ptr<Texture> Picture() {
  auto t = std::make_shared<Texture>(32, 24, Rgba8{0, 0, 255, 255});
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 32; ++x) {
      if (x < 16) t->SetPixel(x, y, Rgba8{0, 200, 0, 255});
      if (x < 2 || y < 2 || x >= 30 || y >= 22) t->SetPixel(x, y, Rgba8{0, 0, 0, 0});
    }
  return t;
}

// Opaque and clear columns by turns: where a mask samples them shows in every masked pixel.
std::shared_ptr<Texture> Stripes() {
  auto t = std::make_shared<Texture>(16, 16, Rgba8{255, 255, 255, 255});
  for (int y = 0; y < 16; ++y)
    for (int x = 1; x < 16; x += 2) t->SetPixel(x, y, Rgba8{255, 255, 255, 0});
  return t;
}

// What a frame draws, changed from one frame to the next by the cases below.
struct Scene {
  std::shared_ptr<Texture> picture = Picture();
  std::shared_ptr<Texture> maskPicture = Stripes();
  Color backdrop{0.9f, 0.9f, 0.8f};
  Vector2 item{100, 70};
  Rect clip{0, 0, 70, 120};
  Color tint = Color::White();
  bool masked = false;
  Rect maskDest{110, 10, 40, 40};
  Vector2 inMask{100, 0};
  float turn = 0;  // degrees; a turned sprite is drawn when not 0
  bool extra = false;
  // Beneath everything, scaled by SDL under a clip that cuts it: never the same pixels when cut.
  bool cutBackdrop = false;
  bool turnedBackdrop = false;  // beneath everything, turned a little
  Vector2 itemSize{40, 30};

  void Draw(Renderer& r) const {
    r.Clear(Color::White());
    if (cutBackdrop) {
      r.PushClip(Rect(0, 0, kWidth, kHeight));
      r.DrawSprite(Sprite(picture), Rect(-10, -10, 180, 140));
      r.PopClip();
    }
    if (turnedBackdrop) {
      DrawOptions turned;
      turned.rotation = 2;
      r.DrawSprite(Sprite(picture), Rect(-10, -10, 180, 140), turned);
    }
    r.FillRect(Rect(0, 0, kWidth, 60), backdrop);
    r.FillRect(Rect(10, 70, 60, 30), Color(1, 0, 0, 0.5f));
    r.DrawSprite(Sprite(picture), Rect(5, 5, 64, 48));  // scaled up
    DrawOptions tinted;
    tinted.tint = tint;
    r.DrawSprite(Sprite(picture), Rect(80.4f, 8.6f, 24, 18), tinted);  // scaled down, at fractional pixels
    r.PushClip(clip);
    r.DrawSprite(Sprite(picture), Rect(50, 20, 40, 30));
    r.PopClip();
    if (masked) {
      r.BeginMask(Sprite(maskPicture), maskDest);
      r.FillRect(Rect(inMask.x, inMask.y, 60, 60), Color(0, 0, 1));
      r.EndMask();
    }
    if (turn != 0) {
      DrawOptions turned;
      turned.rotation = turn;
      r.DrawSprite(Sprite(picture), Rect(20, 60, 50, 12), turned);  // a beam tipping
    }
    if (extra) r.FillRect(Rect(120, 90, 14, 14), Color(0.1f, 0.7f, 0.3f));
    r.DrawSprite(Sprite(picture), Rect(item.x, item.y, itemSize.x, itemSize.y));  // the item a child drags
    r.FillRect(Rect(0, 110, kWidth, 10), Color(0.2f, 0.2f, 0.2f));
  }
};

struct Case {
  std::string name;
  // Changes the scene before frame `frame` (the first frame is 0).
  std::function<void(Scene&, int frame)> change;
  bool keepsSome = true;  // false: the change leaves too little unchanged to keep
  int frames = 8;
  bool redrawsPart = false;  // some frame must draw only part of itself again
  bool keepsStart = false;   // some frame must start its damage from the picture of the unchanged start
};

TEST(RetainedDrawing, EveryFrameLooksLikeTheSameFrameDrawnAfresh) {
  const std::vector<Case> cases = {
      {"a scene at rest", [](Scene&, int) {}},
      {"an item dragged on top",
       [](Scene& s, int f) {
         s.item = {60.0f + 9.3f * f, 70.0f - 3.0f * f};
       },
       true, 8, true},
      // Its old and new place cut the scaled, tinted and clipped sprites beneath, which must come
      // out as when drawn whole.
      {"an item dragged across the sprites beneath",
       [](Scene& s, int f) {
         s.item = {2.0f + 7.7f * f, 4.0f + 3.1f * f};
       },
       true, 12, true},
      {"a sprite turning under the item",
       [](Scene& s, int f) {
         s.turn = -12.0f + 3.5f * f;
         if (s.turn == 0) s.turn = 1;
       },
       true, 8, true},
      {"something appears and goes", [](Scene& s, int f) { s.extra = f % 3 == 1; }, true, 8, true},
      {"two places change at once",
       [](Scene& s, int f) {
         s.item = {100.0f, 70.0f + f};
         s.tint = f % 2 ? Color(1, 0.3f, 0.3f, 0.6f) : Color::White();
       },
       true, 8, true},
      // The backdrop makes any damage as big as the frame: the frame is drawn whole once, then the
      // item's place starts from the kept pixels of what lies beneath it.
      {"an item breathing above a backdrop cut by its clip",
       [](Scene& s, int f) {
         s.cutBackdrop = true;
         s.itemSize = {40.0f + 1.5f * static_cast<float>(f % 4), 30.0f + static_cast<float>(f % 4)};
       },
       true, 8, true, true},
      // Turned from its kept pixels, a turned sprite cut by the damage gives the pixels of the whole.
      {"an item breathing above a turned backdrop",
       [](Scene& s, int f) {
         s.turnedBackdrop = true;
         s.itemSize = {40.0f + 1.5f * static_cast<float>(f % 4), 30.0f + static_cast<float>(f % 4)};
       },
       true, 8, true},
      {"what a mask masks moves under it",
       [](Scene& s, int f) {
         s.masked = true;
         s.inMask = {100.0f, -20.0f + 6.0f * f};
       },
       true, 8, true},
      // The first draw after the clear changes, so too little repeats to keep; the picture kept
      // from before must not come back when the new frame then repeats.
      {"the backdrop changes once after a rest",
       [](Scene& s, int f) {
         if (f == 4) s.backdrop = Color(0.2f, 0.6f, 0.9f);
       }},
      {"the backdrop changes every other frame",
       [](Scene& s, int f) { s.backdrop = f % 2 ? Color(0.2f, 0.6f, 0.9f) : Color(0.9f, 0.9f, 0.8f); }, false},
      {"a tint changes in the middle",
       [](Scene& s, int f) {
         if (f >= 3) s.tint = Color(1, 0.3f, 0.3f, 0.6f);
       }},
      {"a picture's pixels change",
       [](Scene& s, int f) {
         if (f == 3) s.picture->Fill(Rgba8{250, 120, 0, 255});
       }},
      {"a clip grows", [](Scene& s, int f) { s.clip.width = 70.0f + 10.0f * static_cast<float>(f / 2); }},
      {"a mask comes and goes", [](Scene& s, int f) { s.masked = f >= 2 && f < 6; }},
      // The mask's sampled alpha is kept between frames: it must follow the mask.
      {"a mask moves",
       [](Scene& s, int f) {
         s.masked = true;
         s.maskDest.x = 100.0f + 0.3f * static_cast<float>(f);  // by less than a pixel, often
       }},
      {"a mask's picture changes",
       [](Scene& s, int f) {
         s.masked = true;
         if (f == 3)
           for (int y = 0; y < 16; ++y)
             for (int x = 0; x < 8; ++x) s.maskPicture->SetPixel(x, y, Rgba8{255, 255, 255, 255});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto kept = OffscreenRenderer::Create(kWidth, kHeight);
    ASSERT_NE(kept, nullptr);
    Scene scene;
    size_t framesKept = 0, framesInPart = 0, framesFromStart = 0;
    for (int f = 0; f < c.frames; ++f) {
      c.change(scene, f);
      scene.Draw(*kept);
      kept->Present();
      if (kept->retainedFrame().keptDraws() > 0) ++framesKept;
      if (kept->retainedFrame().redrawnPixels() < int64_t{kWidth} * kHeight) ++framesInPart;
      if (kept->retainedFrame().startDraws() > 0) ++framesFromStart;
      const Texture got = kept->ReadPixels();

      auto fresh = OffscreenRenderer::Create(kWidth, kHeight);
      ASSERT_NE(fresh, nullptr);
      scene.Draw(*fresh);
      fresh->Present();
      // Kept sprites blend with SDL's fast path, whose rounding differs by a few levels.
      EXPECT_LE(MaxChannelDifference(got, fresh->ReadPixels()), 6) << "frame " << f;
    }
    if (c.keepsSome) EXPECT_GT(framesKept, 0u) << "nothing was kept, so nothing was tested";
    if (c.redrawsPart) {
      EXPECT_GT(framesInPart, 0u) << "every frame was drawn whole, so no damage was tested";
    }
    if (c.keepsStart) {
      EXPECT_GT(framesFromStart, 0u) << "no frame kept its unchanged start";
    }
  }
}

// One frame, compared with the same frame drawn by a renderer that has kept nothing; `shown`, if
// given, must count as drawn in it (before the fresh renderer draws it too).
void ExpectLikeFreshFrame(OffscreenRenderer& kept, const std::function<void(Renderer&)>& draw, const char* what,
                          const Texture* shown = nullptr) {
  SCOPED_TRACE(what);
  draw(kept);
  kept.Present();
  // What the renderer shows from what it kept is still drawn: a closed screen's unload skips it.
  if (shown) EXPECT_EQ(shown->lastDrawnFrame(), Texture::framesPresented());
  const Texture got = kept.ReadPixels();
  auto fresh = OffscreenRenderer::Create(kWidth, kHeight);
  ASSERT_NE(fresh, nullptr);
  draw(*fresh);
  fresh->Present();
  EXPECT_LE(MaxChannelDifference(got, fresh->ReadPixels()), 6);
}

// A picture from a file, drawn scaled among unchanged draws, stood for by what the renderer kept:
// the frame's kept picture when all is at rest, a kept sprite drawing when an item moving under
// it ends the unchanged part first. The file changes and the picture is unloaded meanwhile.
TEST(RetainedDrawing, APictureUnloadedWhileKeptShowsWhatIsDecodedAgainAndCountsAsDrawn) {
  for (const bool itemMoves : {false, true}) {
    SCOPED_TRACE(itemMoves ? "kept as a sprite drawing" : "kept in the frame's picture");
    testing::TempFolder folder;
    const std::string file = (folder / "picture.png").string();
    ASSERT_TRUE(Picture()->WritePng(file));
    auto picture = Texture::OpenPng(file);
    ASSERT_NE(picture, nullptr);
    auto kept = OffscreenRenderer::Create(kWidth, kHeight);
    ASSERT_NE(kept, nullptr);
    float itemX = 10;
    const auto draw = [&](Renderer& r) {
      r.Clear(Color::White());
      r.FillRect(Rect(0, 0, kWidth, 60), Color(0.9f, 0.9f, 0.8f));
      r.FillRect(Rect(10, 70, 60, 30), Color(1, 0, 0, 0.5f));
      r.FillRect(Rect(itemX, 20, 20, 20), Color(0, 0, 1));
      r.DrawSprite(Sprite(picture), Rect(5, 5, 64, 48));
      r.FillRect(Rect(0, 110, kWidth, 10), Color(0.2f, 0.2f, 0.2f));
    };
    for (int f = 0; f < 4; ++f) {
      if (itemMoves) itemX = 10.0f + 7.0f * static_cast<float>(f);
      ExpectLikeFreshFrame(*kept, draw, "the file's first picture", picture.get());
    }
    if (itemMoves) {
      ASSERT_GT(kept->drawnSprites().bytes(), 0u);
    } else {
      ASSERT_EQ(kept->retainedFrame().keptDraws(), 6u);
    }

    Texture other(32, 24, Rgba8{250, 120, 0, 255});
    ASSERT_TRUE(other.WritePng(file));
    picture->Unload();
    for (int f = 4; f < 7; ++f) {
      if (itemMoves) itemX = 10.0f + 7.0f * static_cast<float>(f);
      ExpectLikeFreshFrame(*kept, draw, "decoded again from the changed file", picture.get());
    }
  }
}

// A texture may go while the frame that drew it is still being drawn (a text evicted from its
// cache, a sprite freed after its draw): a draw held back must still show it, whether the frame
// is drawn again only where it changed or, at a texture nothing could keep alive, drawn as usual.
TEST(RetainedDrawing, ATextureFreedAfterItsDrawStillShowsInThatFrame) {
  auto kept = OffscreenRenderer::Create(kWidth, kHeight);
  ASSERT_NE(kept, nullptr);
  std::shared_ptr<Texture> passing = Picture();
  Texture local = *Picture();  // owned by no shared pointer: nothing could keep it alive
  Vector2 item{100, 70};
  bool freeAfterDraw = false, drawLocal = false;
  const auto draw = [&](Renderer& r) {
    r.Clear(Color::White());
    r.FillRect(Rect(0, 0, kWidth, 60), Color(0.9f, 0.9f, 0.8f));
    r.DrawSprite(Sprite(passing), Rect(5, 5, 64, 48));
    if (freeAfterDraw) passing.reset();
    r.FillRect(Rect(item.x, item.y, 30, 20), Color(0, 0, 1));
    if (drawLocal) r.DrawTexture(local, Rect(0, 0, 32, 24), Rect(100, 5, 32, 24), {});
  };
  for (int f = 0; f < 3; ++f) ExpectLikeFreshFrame(*kept, draw, "at rest");
  ASSERT_GT(kept->retainedFrame().keptDraws(), 0u);
  // The item moves onto the freed texture's draw, so that draw is drawn again where the item was
  // and is; then the same with a texture that makes the frame drawn as usual.
  for (const bool withLocal : {false, true}) {
    SCOPED_TRACE(withLocal ? "drawn as usual" : "drawn again where it changed");
    freeAfterDraw = true;
    drawLocal = withLocal;
    item = withLocal ? Vector2{30, 30} : Vector2{40, 40};
    draw(*kept);
    kept->Present();
    if (!withLocal) {
      EXPECT_LT(kept->retainedFrame().redrawnPixels(), int64_t{kWidth} * kHeight);
    }
    const Texture got = kept->ReadPixels();
    auto fresh = OffscreenRenderer::Create(kWidth, kHeight);
    ASSERT_NE(fresh, nullptr);
    passing = Picture();
    freeAfterDraw = false;
    draw(*fresh);
    fresh->Present();
    EXPECT_LE(MaxChannelDifference(got, fresh->ReadPixels()), 6);
  }
}

// The cache on its own, on a software SDL renderer of its own.
class DrawnSpriteCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface_, nullptr);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr);
    alive_ = std::make_shared<int>(0);
  }
  void TearDown() override {
    cache_.Clear();
    alive_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  DrawnSpriteCache::Key KeyFor(const Texture& t, int w, int h, Rgba8 tint = {255, 255, 255, 255}) const {
    return {&t, t.version(), SDL_Rect{0, 0, t.width(), t.height()}, w, h, tint};
  }
  const DrawnSpriteCache::Drawing* Find(DrawnSpriteCache& cache, const Texture& t, const DrawnSpriteCache::Key& key) {
    return cache.Find(renderer_, t.GpuTexture(renderer_, alive_), key);
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::shared_ptr<void> alive_;
  DrawnSpriteCache cache_;
};

TEST_F(DrawnSpriteCacheTest, MadeOnTheSecondRequestAndDroppedAfterTwoFramesWithout) {
  Texture t(8, 8, Rgba8{10, 20, 30, 255});
  const auto key = KeyFor(t, 16, 12);
  EXPECT_EQ(Find(cache_, t, key), nullptr);  // the first time: only noted
  const DrawnSpriteCache::Drawing* made = Find(cache_, t, key);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(cache_.bytes(), size_t{16 * 12 * 4});
  cache_.EndFrame();
  EXPECT_EQ(Find(cache_, t, key), made);  // asked for again the next frame: kept
  cache_.EndFrame();
  cache_.EndFrame();  // one frame without it: still kept
  EXPECT_EQ(cache_.size(), 1u);
  cache_.EndFrame();  // two
  EXPECT_EQ(cache_.size(), 0u);
  EXPECT_EQ(cache_.bytes(), 0u);
  // A changed picture is another drawing.
  EXPECT_EQ(Find(cache_, t, key), nullptr);
  t.SetPixel(0, 0, Rgba8{255, 0, 0, 255});
  EXPECT_EQ(Find(cache_, t, KeyFor(t, 16, 12)), nullptr);
}

TEST_F(DrawnSpriteCacheTest, ADrawingStillShownStaysThoughNotAskedFor) {
  Texture t(8, 8, Rgba8{10, 20, 30, 255});
  const auto key = KeyFor(t, 16, 12);
  Find(cache_, t, key);
  ASSERT_NE(Find(cache_, t, key), nullptr);
  for (int frame = 0; frame < 5; ++frame) {
    cache_.Touch(key);  // the kept frame picture shows it
    cache_.EndFrame();
  }
  EXPECT_TRUE(cache_.Contains(key));
  cache_.EndFrame();
  cache_.EndFrame();
  EXPECT_FALSE(cache_.Contains(key));
  cache_.Touch(key);  // a drawing no longer kept is not made again by being shown
  EXPECT_EQ(cache_.size(), 0u);
}

TEST_F(DrawnSpriteCacheTest, ATurnableDrawingKeepsItsTintedPixelsFramedInMemory) {
  Texture t(8, 8, Rgba8{200, 100, 50, 255});
  const auto key = KeyFor(t, 12, 10, Rgba8{255, 255, 255, 128});
  EXPECT_EQ(cache_.FindTurnable(renderer_, t.GpuTexture(renderer_, alive_), key), nullptr);  // only noted
  const TurnPicture* picture = cache_.FindTurnable(renderer_, t.GpuTexture(renderer_, alive_), key);
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(cache_.ContainsTurnable(key));
  EXPECT_EQ(picture->width(), 12);
  EXPECT_EQ(picture->height(), 10);
  EXPECT_EQ(cache_.bytes(), size_t{12 * 10 * 4} + picture->bytes());
  const uint32_t inside = picture->At(5, 5), frame = picture->At(-1, 5);
  EXPECT_EQ(inside, (uint32_t{128} << 24) | (200u << 16) | (100u << 8) | 50u);  // ARGB, the tint's alpha
  EXPECT_EQ(frame, inside & 0x00FFFFFFu) << "the frame is the edge's colour, transparent";
  // An upright drawing asked for turned later reads its pixels then.
  const auto upright = KeyFor(t, 6, 6);
  Find(cache_, t, upright);
  ASSERT_NE(Find(cache_, t, upright), nullptr);
  EXPECT_FALSE(cache_.ContainsTurnable(upright));
  EXPECT_NE(cache_.FindTurnable(renderer_, t.GpuTexture(renderer_, alive_), upright), nullptr);
}

TEST_F(DrawnSpriteCacheTest, OpaqueOnlyWhenEveryDrawnPixelIsOpaque) {
  const Texture solid(8, 8, Rgba8{10, 20, 30, 255});
  Texture holed(8, 8, Rgba8{10, 20, 30, 255});
  holed.SetPixel(3, 3, Rgba8{0, 0, 0, 0});
  struct Row {
    const char* name;
    const Texture& texture;
    Rgba8 tint;
    bool opaque;
  };
  const Row rows[] = {
      {"opaque picture", solid, {255, 255, 255, 255}, true},
      {"opaque picture, coloured tint", solid, {255, 128, 0, 255}, true},
      {"opaque picture, translucent tint", solid, {255, 255, 255, 200}, false},
      {"picture with a hole", holed, {255, 255, 255, 255}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto key = KeyFor(row.texture, 12, 12, row.tint);
    Find(cache_, row.texture, key);
    const DrawnSpriteCache::Drawing* d = Find(cache_, row.texture, key);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->opaque, row.opaque);
  }
}

TEST_F(DrawnSpriteCacheTest, WhatExceedsTheBudgetIsNotKept) {
  DrawnSpriteCache small(32 * 32 * 4);
  const Texture t(8, 8, Rgba8{10, 20, 30, 255});
  const auto fits = KeyFor(t, 32, 32), tooBig = KeyFor(t, 33, 32);
  Find(small, t, tooBig);
  EXPECT_EQ(Find(small, t, tooBig), nullptr);
  Find(small, t, fits);
  EXPECT_NE(Find(small, t, fits), nullptr);
  EXPECT_EQ(small.bytes(), size_t{32 * 32 * 4});
  small.Clear();
}

}  // namespace
}  // namespace engine

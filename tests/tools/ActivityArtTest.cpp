// The activity pictures: which drawing each art set takes, where each picture goes, the drawings'
// proportions kept, and the shipped drawings covering every activity type, the card backgrounds,
// the default picture and the three clocks.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "tests/tools/TestPaths.h"
#include "tools/assets/activity/ActivityArtBuilder.h"
#include "tools/assets/image/PngFile.h"

namespace assets {
namespace {

namespace fs = std::filesystem;

// The rectangle covers the whole viewBox, so a pixel taken anywhere in the finished picture shows
// the fill colour. Missing parent folders are made first, which lets a path such as
// AltB/Running.svg name a set. The temporary stream closes at the end of its statement, so the
// file is complete before a builder reads it.
void WriteSvg(const fs::path& path, int width, int height, const std::string& fill) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << width << " " << height
                      << "\"><rect width=\"" << width << "\" height=\"" << height << "\" fill=\"" << fill
                      << "\"/></svg>";
}

TEST(ActivityArt, EachSetTakesItsOwnDrawingOrTheSharedOneAndClocksGoBesideTheSets) {
  test::ScratchDir dir("activities");
  const fs::path drawings = dir.path / "drawings", resources = dir.path / "out";
  // Running has a shared drawing and one for AltB, the card background has one in each set and
  // none shared, and the clock lies only at the top. The different fills tell which file a picture
  // came from.
  WriteSvg(drawings / "Running.svg", 128, 128, "#ff0000");
  WriteSvg(drawings / "AltB/Running.svg", 128, 128, "#0000ff");
  WriteSvg(drawings / "AltA/ActivityBackground.svg", 200, 124, "#00ff00");
  WriteSvg(drawings / "AltB/ActivityBackground.svg", 200, 124, "#00ffff");
  WriteSvg(drawings / "clock_15.svg", 128, 128, "#ffffff");
  Diagnostics diag(nullptr);
  ASSERT_TRUE(ActivityArtBuilder::Build({drawings, resources, 64}, diag));
  EXPECT_EQ(diag.ErrorCount(), 0);

  // A failed read yields a 0 by 0 size and a transparent pixel, so the checks below fail with a
  // message instead of dereferencing an empty optional.
  auto pixel = [&](const std::string& rel) {
    std::string error;
    const std::optional<Image> image = PngFile::Read(resources / "Graphics/Activities" / rel, error);
    EXPECT_TRUE(image) << rel << ": " << error;
    return image ? std::make_tuple(image->Width(), image->Height(), image->At(image->Width() / 2, image->Height() / 2))
                 : std::make_tuple(0, 0, Rgba8{});
  };
  const auto [aw, ah, a] = pixel("AltA/Running.png");
  const auto [bw, bh, b] = pixel("AltB/Running.png");
  EXPECT_EQ(aw, 64);
  EXPECT_EQ(ah, 64);
  EXPECT_GT(a.r, 200) << "art set A has no drawing of its own: the shared one";
  EXPECT_GT(b.b, 200) << "art set B's own drawing";
  EXPECT_LT(b.r, 50);
  // The longer side, 200, becomes 64, a scale of 0.32; the shorter side is 124 * 0.32 = 39.68,
  // rounded to 40.
  const auto [cw, ch, card] = pixel("AltA/ActivityBackground.png");
  EXPECT_EQ(cw, 64);
  EXPECT_EQ(ch, 40) << "the card's proportions, its longer side the size asked for";
  EXPECT_GT(card.g, 200);
  const auto [kw, kh, clock] = pixel("clock_15.png");
  EXPECT_EQ(kw, 64);
  EXPECT_FALSE(fs::exists(resources / "Graphics/Activities/AltA/clock_15.png")) << "one clock for both sets";

  // A drawing for one set only leaves the other without the picture: an error.
  fs::remove(drawings / "AltB/ActivityBackground.svg");
  // There is no shared background to fall back on, so AltB is now left without one. A fresh
  // Diagnostics keeps this message apart from the first build's.
  Diagnostics missing(nullptr);
  ActivityArtBuilder::List(drawings, missing);
  EXPECT_TRUE(missing.HasMessageContaining("AltB has no ActivityBackground.svg"));
  Diagnostics none(nullptr);
  EXPECT_FALSE(ActivityArtBuilder::Build({dir.path / "nowhere", resources, 64}, none));
  EXPECT_GT(none.ErrorCount(), 0);
}

TEST(ActivityArt, TheShippedDrawingsCoverEveryTypeBothCardsTheDefaultAndTheClocks) {
  Diagnostics diag(nullptr);
  const auto pictures = ActivityArtBuilder::List(fs::path(PLATEFUL_SOURCE_DIR) / "assets/art/Activities", diag);
  EXPECT_EQ(diag.ErrorCount(), 0);
  std::set<std::string> ids;
  // A clock belongs to no set, so its set is empty and its id starts with the slash, as in
  // /clock_15.
  for (const auto& p : pictures) ids.insert(p.set + "/" + p.name);
  for (const char* name :
       {"Chess", "Gaming", "Nap", "Reading", "TV", "Shopping", "Discgolf", "Cycling", "Lawnmower", "Cooking", "Walking",
        "Hockey", "Weight", "Dancing", "Football", "Running", "Bandy", "ActivityBackground", "default"}) {
    for (const char* set : {"AltA", "AltB"})
      EXPECT_TRUE(ids.count(std::string(set) + "/" + name)) << set << "/" << name;
  }
  for (const char* clock : {"/clock_15", "/clock_30", "/clock_60"}) EXPECT_TRUE(ids.count(clock)) << clock;
}

}  // namespace
}  // namespace assets

/*
 * Checks the making of food pictures, from reading the food list to the finished PNG files, the
 * contact sheet and the command line. Foods are read first; for each one the builder takes a
 * drawing or an emoji and writes a picture per art set, AltA from the emoji font and AltB from a
 * folder of SVG files. A picture that cannot be made is a warning and the build goes on, while
 * unusable inputs make it fail with an error. The picture check and the contact sheet work on the
 * files a build has left, so the build has to come before them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/tools/TestPaths.h"
#include "tools/assets/commands/CommandLine.h"
#include "tools/assets/food/ContactSheet.h"
#include "tools/assets/food/FoodList.h"
#include "tools/assets/food/FoodPictureBuilder.h"
#include "tools/assets/food/FoodPictureCheck.h"
#include "tools/assets/image/PngFile.h"

namespace assets {
namespace {

namespace fs = std::filesystem;

TEST(FoodList, RefusesUnsafeAndRepeatedKeysAndKeepsTheRest) {
  Diagnostics diag(nullptr);
  const auto foods = FoodList::Read(test::Fixture("foods_bad.json"), diag);
  ASSERT_TRUE(foods);
  std::vector<std::string> names;
  for (const FoodEntry& f : *foods) names.push_back(f.name);
  // The foods keep the order of the file, which the indices below depend on. A malformed emoji
  // costs a food its emoji but not its place in the list.
  EXPECT_EQ(names, (std::vector<std::string>{"Banana", "Shouty", "Dashes", "Plain"}));
  EXPECT_EQ((*foods)[0].emoji->Text(), "1f34c");  // the first Banana wins
  EXPECT_FALSE((*foods)[1].emoji);                // malformed emoji texts: no picture
  EXPECT_FALSE((*foods)[2].emoji);
  EXPECT_FALSE((*foods)[3].emoji);  // no emoji member at all
  EXPECT_TRUE(diag.HasMessageContaining("../../outside"));
  EXPECT_TRUE(diag.HasMessageContaining("appears twice"));
  // A refused entry is reported without counting as an error, so one bad food does not stop the
  // others.
  EXPECT_EQ(diag.ErrorCount(), 0);
}

TEST(FoodList, FilesThatAreNotFoodDataAreErrors) {
  test::ScratchDir dir("foodlist");
  // The texts fail at different depths: JSON that breaks off, a top level that is no object, no
  // foods member, and foods that is an object instead of an array. Each must give exactly one
  // error, not a chain of them.
  const std::pair<const char*, const char*> cases[] = {
      {"garbage.json", "{\"foods\": [ {"},
      {"array.json", "[1, 2]"},
      {"nofoods.json", "{\"sources\": \"x\"}"},
      {"foodsobject.json", "{\"foods\": {}}"},
  };
  for (const auto& [name, text] : cases) {
    std::ofstream(dir.path / name) << text;
    Diagnostics diag(nullptr);
    EXPECT_FALSE(FoodList::Read(dir.path / name, diag)) << name;
    EXPECT_EQ(diag.ErrorCount(), 1) << name;
  }
  Diagnostics diag(nullptr);
  EXPECT_FALSE(FoodList::Read(dir.path / "missing.json", diag));
}

class FoodPicturesTest : public ::testing::Test {
 protected:
  // A set of inputs that builds without errors. Tests change single members of the returned copy,
  // so what fails afterwards can be traced to that change.
  FoodPictureOptions Options() const {
    FoodPictureOptions o;
    o.data = test::Fixture("foods_small.json");
    o.emojiFont = test::kEmojiFont;
    o.svgDir = test::Fixture("svg");
    o.defaultPicture = fs::path(PLATEFUL_SOURCE_DIR) / "assets/art/FoodItems/Default.svg";
    o.drawings = test::Fixture("drawings");
    o.resources = dir.path / "Resources";
    o.size = 64;
    return o;
  }
  // The builder itself is asked for the path, so the tests hold no second copy of the folder
  // layout that could drift from it.
  bool Exists(const std::string& alt, const std::string& key) const {
    return fs::exists(FoodPictureBuilder::PicturePath(dir.path / "Resources", alt, key));
  }

  // GoogleTest makes a new fixture object for each test, so no test sees pictures built by
  // another.
  test::ScratchDir dir{"foods"};
};

TEST_F(FoodPicturesTest, WritesBothSetsAndReportsWhatIsMissing) {
  Diagnostics diag(nullptr);
  ASSERT_TRUE(FoodPictureBuilder::Build(Options(), diag));
  EXPECT_EQ(diag.ErrorCount(), 0);

  struct Expect {
    const char* key;
    bool altA, altB;
  };
  // AltA comes from the font and AltB from the SVG folder, so a missing or broken SVG costs a food
  // its AltB picture alone.
  const Expect expected[] = {
      {"Banana", true, true},   {"Cheese_Slice", true, false},   // no SVG in the folder
      {"Carrot", true, true},   {"Glass_Of_Milk", true, false},  // its SVG is broken
      {"Cook", true, false},    {"Hot_Pepper", true, true},      // found as 1f336.svg, without the variation selector
      {"Porridge", true, true},                                  // no emoji: its drawing in both sets
  };
  for (const Expect& e : expected) {
    EXPECT_EQ(Exists("AltA", e.key), e.altA) << e.key;
    EXPECT_EQ(Exists("AltB", e.key), e.altB) << e.key;
  }
  EXPECT_TRUE(diag.HasMessageContaining("Cheese_Slice: no 1f9c0.svg"));
  EXPECT_TRUE(diag.HasMessageContaining("Glass_Of_Milk:"));
  // One warning for each picture that is missing: the AltB ones of Cheese_Slice, Glass_Of_Milk and
  // Cook. Build has still returned true.
  EXPECT_EQ(diag.WarningCount(), 3);

  std::string error;
  std::optional<Image> fallback = PngFile::Read(FoodPictureBuilder::DefaultPicturePath(dir.path / "Resources"), error);
  ASSERT_TRUE(fallback) << error;
  EXPECT_EQ(fallback->Width(), 64);
  // The centre pixel shows that the default drawing was really painted; an empty picture of the
  // right size would pass the width check.
  EXPECT_GT(fallback->At(32, 32).a, 0);
  std::optional<Image> banana =
      PngFile::Read(FoodPictureBuilder::PicturePath(dir.path / "Resources", "AltB", "Banana"), error);
  ASSERT_TRUE(banana) << error;
  EXPECT_EQ(banana->Height(), 64);
}

TEST_F(FoodPicturesTest, DrawingsPerSetWinAndASharedDrawingServesBoth) {
  FoodPictureOptions o = Options();
  o.data = test::Fixture("foods_drawings.json");
  o.defaultPicture = test::Fixture("drawings/Default.svg");
  const fs::path resources = dir.path / "Resources";
  // Pictures left from an earlier build of a food that has lost its drawing must go.
  std::string error;
  // The builder must delete these two files, not just skip the food: Exists looks at the disk and
  // would otherwise find the old pictures, which no longer match the food list.
  for (const char* alt : {"AltA", "AltB"}) {
    ASSERT_TRUE(PngFile::Write(FoodPictureBuilder::PicturePath(resources, alt, "Mystery_Stew"),
                               Image(4, 4, Rgba8{0, 0, 0, 255}), error))
        << error;
  }

  Diagnostics diag(nullptr);
  ASSERT_TRUE(FoodPictureBuilder::Build(o, diag));
  EXPECT_EQ(diag.ErrorCount(), 0);
  struct Expect {
    const char* key;
    bool altA, altB;
    const char* warning;  // nullptr: none about this food
  };
  // Porridge, Pear and Sprout show the three places for a drawing: shared by both sets, in AltB
  // alone and in AltA alone. Pear's drawing stands in for the SVG it lacks, while Sprout has
  // nothing to fall back on in AltB.
  const Expect expected[] = {
      {"Porridge", true, true, nullptr},   // one drawing for both sets
      {"Lumpy", false, false, "Lumpy: "},  // its drawing is not an SVG
      {"Mystery_Stew", false, false, "Mystery_Stew: no emoji and no drawing"},
      {"Default", false, false, "Default: no emoji and no drawing"},  // the default picture is nobody's drawing
      {"Banana", true, true, nullptr},
      {"Pear", true, true, nullptr},  // no 1f350.svg in the folder, but a drawing of its own in AltB
      {"Sprout", true, false, "Sprout: no emoji and no drawing for AltB"},
  };
  for (const Expect& e : expected) {
    EXPECT_EQ(Exists("AltA", e.key), e.altA) << e.key;
    EXPECT_EQ(Exists("AltB", e.key), e.altB) << e.key;
    if (e.warning) {
      EXPECT_TRUE(diag.HasMessageContaining(e.warning)) << e.key;
    }
  }
  // The four are Lumpy, Mystery_Stew, Default and Sprout, the foods with a warning text in the
  // table.
  EXPECT_EQ(diag.WarningCount(), 4);  // the broken drawing is reported once, not once a set
  // AltA has Porridge, Banana, Pear and Sprout; AltB has the same without Sprout. Drawings are
  // counted per picture, so Porridge counts twice, and Pear in AltB and Sprout in AltA make four.
  // The foods without are those with no picture in either set: Lumpy, Mystery_Stew and Default.
  EXPECT_TRUE(diag.HasMessageContaining("4 pictures in AltA, 3 in AltB, 4 of them drawings, 3 foods without"));

  struct Probe {
    const char* alt;
    const char* key;
    int x, y;
    // A plain function pointer is enough because the lambdas in the table capture nothing. They
    // test ranges and differences between channels, since exact values would depend on
    // anti-aliasing and on the font.
    bool (*looksRight)(Rgba8);
  };
  const Probe probes[] = {
      // The shared drawing in both sets: the brown bowl at the bottom, nothing in the top corners.
      {"AltA", "Porridge", 32, 50, [](Rgba8 p) { return p.a == 255 && p.r > p.b + 60; }},
      {"AltB", "Porridge", 32, 50, [](Rgba8 p) { return p.a == 255 && p.r > p.b + 60; }},
      {"AltA", "Porridge", 2, 2, [](Rgba8 p) { return p.a == 0; }},
      // Pear: the emoji (yellow-green, not blue) in AltA, its blue drawing in AltB.
      {"AltA", "Pear", 32, 40, [](Rgba8 p) { return p.a > 200 && p.g > p.b + 40; }},
      {"AltB", "Pear", 32, 32, [](Rgba8 p) { return p.a == 255 && p.b > p.r + 100; }},
      {"AltA", "Sprout", 32, 40, [](Rgba8 p) { return p.a == 255 && p.g > p.r + 60; }},
  };
  for (const Probe& probe : probes) {
    const std::optional<Image> picture =
        PngFile::Read(FoodPictureBuilder::PicturePath(resources, probe.alt, probe.key), error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->Width(), 64);
    const Rgba8 p = picture->At(probe.x, probe.y);
    EXPECT_TRUE(probe.looksRight(p)) << probe.alt << " " << probe.key << " at " << probe.x << "," << probe.y << ": "
                                     << int(p.r) << " " << int(p.g) << " " << int(p.b) << " " << int(p.a);
  }
}

TEST(FoodPictureCheck, FindsMissingSharedAndRepeatedPictures) {
  test::ScratchDir dir("picturecheck");
  const Rgba8 red{220, 20, 20, 255}, green{20, 200, 20, 255}, blue{20, 20, 220, 255}, yellow{240, 220, 20, 255};
  struct Picture {
    const char* key;
    const char* alt;
    Rgba8 colour;
  };
  // Repeats are looked for within one set, across foods, and within one food, across sets. Fig's
  // green in AltA equals Apple's green in AltB, which is neither case and must not be reported.
  const Picture pictures[] = {
      {"Apple", "AltA", red}, {"Apple", "AltB", green}, {"Pear", "AltA", red},     // Pear repeats Apple in AltA
      {"Pear", "AltB", blue}, {"Plum", "AltA", yellow}, {"Plum", "AltB", yellow},  // Plum alike in both sets
      {"Fig", "AltA", green},                                                      // Fig has no AltB picture
  };
  std::string error;
  for (const Picture& p : pictures) {
    ASSERT_TRUE(PngFile::Write(FoodPictureBuilder::PicturePath(dir.path, p.alt, p.key), Image(8, 8, p.colour), error))
        << error;
  }
  // Same colour, other size: a different picture.
  ASSERT_TRUE(PngFile::Write(FoodPictureBuilder::PicturePath(dir.path, "AltB", "Kiwi"), Image(8, 9, green), error));
  // Kiwi is expected to raise no problem, although its AltB picture has Apple's green: 8 by 9 is
  // not 8 by 8.
  ASSERT_TRUE(PngFile::Write(FoodPictureBuilder::PicturePath(dir.path, "AltA", "Kiwi"), Image(9, 8, blue), error));

  std::vector<FoodEntry> foods;
  // The problems come out in the order of this list, so Pear is compared with the earlier Apple
  // and is the one reported as the repeat.
  for (const char* key : {"Apple", "Pear", "Plum", "Fig", "Kiwi"}) foods.push_back(FoodEntry{key, key, "", {}});
  EXPECT_EQ(FoodPictureCheck::Problems(dir.path, foods),
            (std::vector<std::string>{"Pear has the same picture as Apple in AltA",
                                      "Plum has the same picture in AltA and AltB", "Fig has no picture in AltB"}));
}

// What the real build made: a child must be able to tell every food from its picture in each
// art set, and the two sets must not show one and the same picture.
TEST(BuiltFoodPictures, EveryFoodHasItsOwnPictureInBothSets) {
  const fs::path resources = PLATEFUL_RESOURCES_DIR;
  // The default picture serves as the sign that a build has run here. Without it every food would
  // be reported as missing, which says nothing about the art.
  if (!fs::exists(FoodPictureBuilder::DefaultPicturePath(resources))) {
    GTEST_SKIP() << "the food pictures are not built here (no art set B package; run scripts/setup.sh)";
  }
  Diagnostics diag(nullptr);
  const auto foods = FoodList::Read(fs::path(PLATEFUL_SOURCE_DIR) / "assets/foods.json", diag);
  ASSERT_TRUE(foods);
  // An empty list would give no problems and let the test pass without looking at a single
  // picture.
  ASSERT_FALSE(foods->empty());
  std::string all;
  // The problems are joined into one text so that a failure prints them all at once.
  for (const std::string& problem : FoodPictureCheck::Problems(resources, *foods)) all += problem + "\n";
  EXPECT_EQ(all, "");
}

TEST_F(FoodPicturesTest, UnusableInputsAreErrors) {
  struct Case {
    const char* what;
    void (*spoil)(FoodPictureOptions&);
  };
  // Each case starts from the good options and spoils one member, so no other input can be the
  // cause of the failure. A size of 0 is refused like a missing file.
  const Case cases[] = {
      {"data", [](FoodPictureOptions& o) { o.data = "/nonexistent/foods.json"; }},
      {"font", [](FoodPictureOptions& o) { o.emojiFont = "/nonexistent/font.ttf"; }},
      {"svg folder", [](FoodPictureOptions& o) { o.svgDir = "/nonexistent/svg"; }},
      {"default picture", [](FoodPictureOptions& o) { o.defaultPicture = test::Fixture("not_svg.svg"); }},
      {"size", [](FoodPictureOptions& o) { o.size = 0; }},
  };
  for (const Case& c : cases) {
    FoodPictureOptions o = Options();
    c.spoil(o);
    Diagnostics diag(nullptr);
    EXPECT_FALSE(FoodPictureBuilder::Build(o, diag)) << c.what;
    EXPECT_GE(diag.ErrorCount(), 1) << c.what;
  }
}

TEST_F(FoodPicturesTest, ContactSheetShowsEveryFood) {
  Diagnostics diag(nullptr);
  // The sheet shows files from the Resources folder, so the pictures must be built first, from the
  // same food list.
  ASSERT_TRUE(FoodPictureBuilder::Build(Options(), diag));
  ContactSheetOptions sheet;
  sheet.data = test::Fixture("foods_small.json");
  sheet.resources = dir.path / "Resources";
  sheet.font = test::kLabelFont;
  sheet.out = dir.path / "sheet.png";
  // A cell holds two 64-pixel pictures and three gaps of 10, so it is 3 * 10 + 2 * 64 = 158 wide,
  // and four columns make 632.
  sheet.thumbnail = 64;
  sheet.columns = 4;
  ASSERT_TRUE(ContactSheet::Build(sheet, diag));
  std::string error;
  const std::optional<Image> image = PngFile::Read(sheet.out, error);
  ASSERT_TRUE(image) << error;
  // Seven foods in four columns: two rows of cells, each two pictures wide.
  EXPECT_EQ(image->Width(), 4 * (3 * 10 + 2 * 64));
  // Two rows of pictures alone take 128 pixels. The height has just this lower bound, since the
  // test does not fix how much room the cells need besides the pictures.
  EXPECT_GT(image->Height(), 2 * 64);
  // The first cell's left picture is the banana: yellow pixels in the upper half of its column.
  int yellow = 0;
  // The upper half is the first of the two rows, and x from 10 to 73 is the first picture after
  // the left gap. Counting yellow there shows that the picture was copied into its place, which
  // the size of the sheet alone cannot tell.
  for (int y = 0; y < image->Height() / 2; ++y) {
    for (int x = 10; x < 10 + 64; ++x) {
      const Rgba8 p = image->At(x, y);
      if (p.r > 200 && p.g > 140 && p.b < 120) ++yellow;
    }
  }
  EXPECT_GT(yellow, 200);
  // These are the same three foods that got no AltB picture in the build: Cheese_Slice,
  // Glass_Of_Milk and Cook.
  EXPECT_TRUE(diag.HasMessageContaining("3 with a missing picture"));
}

TEST(CommandLine, ExitCodesTellUsageMistakesFromFailures) {
  test::ScratchDir dir("cli");
  const std::string out = (dir.path / "x.png").string();
  struct Case {
    std::vector<std::string> args;
    int code;
  };
  // Code 2 stands for a command line that cannot be taken apart: no command, an unknown command or
  // option, or an option without its value. Code 1 means it was understood but the work could not
  // be done, as with a size of 12px, a file that is no SVG or no output path. The two successful
  // runs must stay last and in this order, because the check after the loop reads what the final
  // one wrote.
  const Case cases[] = {
      {{}, 2},
      {{"paint"}, 2},
      {{"svg", "--colour", "red"}, 2},
      {{"svg", "--in"}, 2},
      {{"svg", "--in", test::Fixture("red_circle.svg").string(), "--size", "12px", "--out", out}, 1},
      {{"svg", "--in", test::Fixture("not_svg.svg").string(), "--out", out}, 1},
      {{"svg", "--in", test::Fixture("red_circle.svg").string()}, 1},
      {{"emoji", "--font", test::kEmojiFont.string(), "--seq", "banana", "--out", out}, 1},
      {{"emoji", "--font", test::kEmojiFont.string(), "--seq", "1f34c", "--size", "32", "--out", out}, 0},
      {{"svg", "--in", test::Fixture("red_circle.svg").string(), "--size", "16", "--out", out}, 0},
  };
  for (const Case& c : cases) {
    // The messages go to a string, so they are printed just for a case that returns the wrong
    // code.
    std::ostringstream messages;
    std::string joined;
    for (const std::string& a : c.args) joined += a + " ";
    EXPECT_EQ(CommandLine::Run(c.args, messages), c.code) << joined << "\n" << messages.str();
  }
  std::string error;
  const std::optional<Image> written = PngFile::Read(out, error);
  ASSERT_TRUE(written) << error;
  // Both successful runs write to the same path, first 32 wide and then 16. A width of 16 shows
  // that the later run replaced the earlier file.
  EXPECT_EQ(written->Width(), 16);
}

}  // namespace
}  // namespace assets

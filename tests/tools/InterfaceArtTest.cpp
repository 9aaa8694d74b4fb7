/*
 * Checks the interface art from its manifest to the PNG files and the table of slice borders. The
 * manifest names each picture with its folder, size and optional borders; the builder then draws
 * it for both art sets and writes it to each folder it is listed for. One fixture builds the real
 * art a single time, and its tests only read the shared result, so they can run in any order. The
 * other tests write small manifests and drawings of their own to see how broken entries, missing
 * drawings and wrong proportions are reported.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "tests/tools/TestPaths.h"
#include "tools/assets/image/PngFile.h"
#include "tools/assets/interface/InterfaceArtBuilder.h"
#include "tools/assets/interface/InterfaceManifest.h"
#include "tools/assets/svg/SvgRasterizer.h"

namespace assets {
namespace {

namespace fs = std::filesystem;

// The drawings are looked up beside this file: its parent folder is the root handed to SvgPath
// below.
const fs::path kManifest = fs::path(PLATEFUL_SOURCE_DIR) / "assets/art/interface/manifest.json";

// An existing file is replaced, so a loop can write one manifest after another to the same path.
void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// Premultiplied channels, so that colour under transparent pixels does not count.
std::array<int, 4> Premultiplied(Rgba8 p) { return {p.r * p.a / 255, p.g * p.a / 255, p.b * p.a / 255, p.a}; }

// Share of pixels where some channel differs by more than a faint tint would.
double ShareOfDifferentPixels(const Image& a, const Image& b) {
  // Pictures of unequal size count as wholly different. This also keeps the index below within
  // both pictures and prevents a division by zero for empty ones.
  if (a.Width() != b.Width() || a.Height() != b.Height() || a.Empty()) return 1.0;
  std::size_t different = 0;
  for (std::size_t i = 0; i < a.Pixels().size(); ++i) {
    const auto pa = Premultiplied(a.Pixels()[i]), pb = Premultiplied(b.Pixels()[i]);
    // A pixel counts once, however many channels differ, so the share stays between 0 and 1.
    // Opaque values of 230 and 200 are 30 apart and count, 255 and 235 do not. Red at alpha 10
    // against a clear pixel is 10 apart after premultiplying and is ignored too.
    for (int c = 0; c < 4; ++c) {
      if (std::abs(pa[static_cast<std::size_t>(c)] - pb[static_cast<std::size_t>(c)]) > 24) {
        ++different;
        break;
      }
    }
  }
  return static_cast<double>(different) / static_cast<double>(a.Pixels().size());
}

TEST(InterfaceManifest, BrokenEntriesAreErrors) {
  test::ScratchDir dir("manifest");
  // Folder and name become parts of output paths, so separators and dots that lead elsewhere are
  // refused. In the slice without a middle, the side borders 50 + 50 use up the whole width of 100
  // and nothing is left to stretch. In the alsoIn clash, B/X would also be written as A/X, where
  // another picture already goes.
  const std::pair<const char*, const char*> cases[] = {
      {"not json", "{\"images\": ["},
      {"no images", "{\"pictures\": []}"},
      {"path in a name", R"({"images": [{"folder": "Stars", "name": "../Stars0", "size": [10, 10]}]})"},
      {"path in a folder", R"({"images": [{"folder": "a/b", "name": "X", "size": [10, 10]}]})"},
      {"zero size", R"({"images": [{"folder": "A", "name": "X", "size": [0, 10]}]})"},
      {"huge size", R"({"images": [{"folder": "A", "name": "X", "size": [10, 99999]}]})"},
      {"size not a pair", R"({"images": [{"folder": "A", "name": "X", "size": 10}]})"},
      {"slice without a middle",
       R"({"images": [{"folder": "A", "name": "X", "size": [100, 40], "slice": [50, 10, 50, 10]}]})"},
      {"slice of three", R"({"images": [{"folder": "A", "name": "X", "size": [100, 40], "slice": [5, 5, 5]}]})"},
      {"negative slice", R"({"images": [{"folder": "A", "name": "X", "size": [100, 40], "slice": [-1, 5, 5, 5]}]})"},
      {"repeated id",
       R"({"images": [{"folder": "A", "name": "X", "size": [1, 1]}, {"folder": "A", "name": "X", "size": [2, 2]}]})"},
      {"alsoIn clashes",
       R"({"images": [{"folder": "A", "name": "X", "size": [1, 1]}, {"folder": "B", "name": "X", "size": [1, 1], "alsoIn": ["A"]}]})"},
      {"alsoIn unsafe", R"({"images": [{"folder": "A", "name": "X", "size": [1, 1], "alsoIn": [".."]}]})"},
  };
  for (const auto& [what, text] : cases) {
    WriteText(dir.path / "m.json", text);
    // Each case has its own Diagnostics, so an error from an earlier entry cannot stand in for one
    // that was not reported.
    Diagnostics diag(nullptr);
    EXPECT_FALSE(InterfaceManifest::Read(dir.path / "m.json", diag)) << what;
    EXPECT_GE(diag.ErrorCount(), 1) << what;
  }
  Diagnostics diag(nullptr);
  EXPECT_FALSE(InterfaceManifest::Read(dir.path / "missing.json", diag));
}

TEST(InterfaceManifest, HoldsThePicturesTheGameLoadsByName) {
  Diagnostics diag(nullptr);
  const auto images = InterfaceManifest::Read(kManifest, diag);
  ASSERT_TRUE(images) << (diag.Messages().empty() ? "" : diag.Messages().front());
  std::set<std::string> written;
  for (const InterfaceImage& image : *images) {
    // Folders() gives the picture's own folder and those in alsoIn. A required name may therefore
    // be met by a picture listed elsewhere and shared, because what counts is where the file ends
    // up.
    for (const std::string& folder : image.Folders()) written.insert(folder + "/" + image.name);
  }
  // Names fixed by the code that loads them: star counts, the result panel's buttons, the
  // heart's face objects, the scroll buttons, and each screen's folder.
  const char* required[] = {
      "Stars/Stars0",
      "Stars/Stars1",
      "Stars/Stars2",
      "Stars/Stars3",
      "Stars/Stars4",
      "Stars/Stars5",
      "ResultPanel/ButtonReplay",
      "ResultPanel/ButtonHome",
      "Heart/Neutral",
      "Heart/Happy",
      "Heart/Sad",
      "MenuMiniGame/ButtonBack",
      "MenuMiniGame/ButtonUp",
      "MenuMiniGame/ButtonDown",
      "Journal/ButtonUp",
      "Journal/ButtonDown",
      "TopCanvas/ButtonJournal",
      "TopCanvas/ButtonJournalClose",
      "TopCanvas/ButtonSettings",
      "ScaleGame/Beam",
      "ScaleGame/Background",
      "MasterChef/ButtonDone",
      "Activate/ButtonDone",
      "SugarRush/ButtonNext",
      "ScaleGame/ButtonNext",
  };
  for (const char* id : required) EXPECT_TRUE(written.contains(id)) << id;
  for (const char* game :
       {"NameTheFood", "FoodSorter", "SugarRush", "SaltSeeker", "FatBuster", "MasterChef", "Activate"}) {
    EXPECT_TRUE(written.contains(std::string("MenuMiniGame/Icon") + game)) << game;
  }
}

// The real art, rasterised once for all the checks below.
class InterfaceArtTest : public ::testing::Test {
 protected:
  // GoogleTest calls this once before the first test of the suite. The results are stored instead
  // of checked, and BuildsCleanly looks at them, so a failed build is reported by a test of its
  // own.
  static void SetUpTestSuite() {
    dir = std::make_unique<test::ScratchDir>("interface");
    diag = std::make_unique<Diagnostics>(nullptr);
    InterfaceArtOptions options;
    options.manifest = kManifest;
    options.resources = dir->path / "Resources";
    built = InterfaceArtBuilder::Build(options, *diag);
    // An unreadable manifest leaves the list empty, and the loops over it in the other tests would
    // then pass without checking anything. The check for an empty list in BuildsCleanly is what
    // catches this.
    images = InterfaceManifest::Read(kManifest, *diag).value_or(std::vector<InterfaceImage>{});
  }
  // The members are static and would otherwise live until the program ends; resetting them lets go
  // of the scratch folder and the messages when the suite is done.
  static void TearDownTestSuite() {
    dir.reset();
    diag.reset();
  }

  // PngPath receives the folder as its own argument, so an image with nothing but its name filled
  // in is enough to find the file. The result is empty when the PNG cannot be read, and callers
  // must check it before use.
  static std::optional<Image> Picture(const std::string& set, const std::string& folder, const std::string& name) {
    InterfaceImage image;
    image.name = name;
    std::string error;
    return PngFile::Read(InterfaceArtBuilder::PngPath(dir->path / "Resources", set, folder, image), error);
  }

  // The fixture object is made anew for each test, so what is built once has to be kept in static
  // members.
  static inline std::unique_ptr<test::ScratchDir> dir;
  static inline std::unique_ptr<Diagnostics> diag;
  static inline bool built = false;
  static inline std::vector<InterfaceImage> images;
};

TEST_F(InterfaceArtTest, BuildsCleanly) {
  EXPECT_TRUE(built);
  EXPECT_EQ(diag->ErrorCount(), 0);
  // A warning means a letterboxed or invisible picture.
  for (const std::string& m : diag->Messages()) EXPECT_EQ(m.find("warning"), std::string::npos) << m;
  ASSERT_FALSE(images.empty());
}

TEST_F(InterfaceArtTest, EveryPictureIsADrawingInBothSetsAndComesOutAtItsSize) {
  for (const InterfaceImage& image : images) {
    for (const std::string& set : InterfaceManifest::ArtSets()) {
      std::string error;
      // Aspect has to read the SVG to give a result, so this fails for a drawing that is missing
      // or malformed, and separately for each set.
      EXPECT_TRUE(SvgRasterizer::Aspect(InterfaceArtBuilder::SvgPath(kManifest.parent_path(), set, image), error))
          << image.Id() << " " << set << ": " << error;
      for (const std::string& folder : image.Folders()) {
        const std::optional<Image> picture = Picture(set, folder, image.name);
        ASSERT_TRUE(picture) << folder << "/" << image.name << " " << set;
        EXPECT_EQ(picture->Width(), image.width) << image.Id() << " " << set;
        EXPECT_EQ(picture->Height(), image.height) << image.Id() << " " << set;
        // A picture can have the right size and still be blank or a faint haze. One pixel with
        // alpha 255 is the least that a real drawing must show.
        const bool opaque =
            std::any_of(picture->Pixels().begin(), picture->Pixels().end(), [](const Rgba8& p) { return p.a == 255; });
        EXPECT_TRUE(opaque) << image.Id() << " " << set << " has no opaque pixel";
      }
    }
  }
}

TEST_F(InterfaceArtTest, TheTwoArtSetsLookDifferent) {
  for (const InterfaceImage& image : images) {
    // The main folder is enough here, as the folders in alsoIn receive the same picture. Copying
    // one set's drawing into the other would give a share of 0 and fail.
    const auto a = Picture("AltA", image.folder, image.name), b = Picture("AltB", image.folder, image.name);
    ASSERT_TRUE(a && b) << image.Id();
    EXPECT_GT(ShareOfDifferentPixels(*a, *b), 0.05) << image.Id() << ": AltA and AltB are nearly the same";
  }
}

TEST_F(InterfaceArtTest, MoreStarsShowMoreGold) {
  // A pixel is gold when it is nearly opaque, strong in red and green and weak in blue. White
  // highlights fail on blue, and soft edges fail on alpha.
  const auto gold = [](const Image& image) {
    return std::count_if(image.Pixels().begin(), image.Pixels().end(),
                         [](const Rgba8& p) { return p.a > 200 && p.r > 200 && p.g > 150 && p.b < 110; });
  };
  for (const std::string& set : InterfaceManifest::ArtSets()) {
    // Starting at -1 lets Stars0 pass the comparison with its count of 0. From there each picture
    // needs strictly more gold than the one before, so two equal or exchanged pictures are
    // noticed.
    long previous = -1;
    for (int n = 0; n <= 5; ++n) {
      const auto stars = Picture(set, "Stars", "Stars" + std::to_string(n));
      ASSERT_TRUE(stars) << set << " " << n;
      const long count = gold(*stars);
      if (n == 0) {
        EXPECT_EQ(count, 0) << set << ": no star is filled in Stars0";
      }
      EXPECT_GT(count, previous) << set << " Stars" << n;
      previous = count;
    }
  }
}

TEST_F(InterfaceArtTest, TheHeartsFacesDifferFromEachOther) {
  const char* faces[] = {"Neutral", "Happy", "Sad"};
  for (const std::string& set : InterfaceManifest::ArtSets()) {
    for (int i = 0; i < 3; ++i) {
      // Starting j after i compares each pair once: Neutral with Happy, Neutral with Sad, and
      // Happy with Sad.
      for (int j = i + 1; j < 3; ++j) {
        const auto a = Picture(set, "Heart", faces[i]), b = Picture(set, "Heart", faces[j]);
        ASSERT_TRUE(a && b) << set;
        // Only the face changes, a small part of the whole picture.
        EXPECT_GT(ShareOfDifferentPixels(*a, *b), 0.01) << set << " " << faces[i] << " vs " << faces[j];
      }
    }
  }
}

TEST_F(InterfaceArtTest, SliceBordersAreWrittenForEveryStretchablePicture) {
  std::ifstream in(InterfaceArtBuilder::SlicesPath(dir->path / "Resources"));
  // With exceptions turned off, a missing or broken file gives a discarded value, which is not an
  // object, so the assertion below fails instead of the parser throwing.
  const nlohmann::json slices = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(slices.is_object());
  std::size_t expected = 0;
  for (const InterfaceImage& image : images) {
    for (const std::string& set : InterfaceManifest::ArtSets()) {
      for (const std::string& folder : image.Folders()) {
        // The key has the folder before the art set and no file extension, as in
        // Graphics/Interface/Game/AltA/Square.
        const std::string key = "Graphics/Interface/" + folder + "/" + set + "/" + image.name;
        if (!image.slice) {
          EXPECT_FALSE(slices.contains(key)) << key;
          continue;
        }
        // A picture counts once for each set and folder, so one with borders that lies in two
        // folders accounts for four entries.
        ++expected;
        ASSERT_TRUE(slices.contains(key)) << key;
        EXPECT_EQ(slices[key]["left"], image.slice->left) << key;
        EXPECT_EQ(slices[key]["bottom"], image.slice->bottom) << key;
        EXPECT_EQ(slices[key]["right"], image.slice->right) << key;
        EXPECT_EQ(slices[key]["top"], image.slice->top) << key;
      }
    }
  }
  // The loop proves that the expected keys are there; the equal count proves that nothing else is,
  // such as an entry for a picture no longer listed.
  EXPECT_EQ(slices.size(), expected);
}

// Square is in order and shared with a second folder, Wide has the wrong proportions, and Half
// lacks a drawing in one set. Together they show that a build can fail and still write what it is
// able to.
TEST(InterfaceArtBuilder, MissingDrawingsFailAndOddProportionsWarn) {
  test::ScratchDir dir("interface_fixture");
  const std::string square =
      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10" fill="#f00"/></svg>)";
  WriteText(dir.path / "art/Menu/AltA/Square.svg", square);
  WriteText(dir.path / "art/Menu/AltB/Square.svg", square);
  WriteText(dir.path / "art/Menu/AltA/Wide.svg", square);  // drawn square, listed as 2:1
  WriteText(dir.path / "art/Menu/AltB/Wide.svg", square);
  WriteText(dir.path / "art/Menu/AltA/Half.svg", square);  // no AltB drawing
  WriteText(dir.path / "m.json", R"({"images": [
      {"folder": "Menu", "name": "Square", "size": [20, 20], "slice": [5, 5, 5, 5], "alsoIn": ["Game"]},
      {"folder": "Menu", "name": "Wide", "size": [40, 20]},
      {"folder": "Menu", "name": "Half", "size": [20, 20]}]})");
  InterfaceArtOptions options{dir.path / "m.json", dir.path / "art", dir.path / "Resources"};
  Diagnostics diag(nullptr);
  EXPECT_FALSE(InterfaceArtBuilder::Build(options, diag));
  // The single error is Half in AltB. The wrong proportions of Wide are reported in a message but
  // do not count as an error.
  EXPECT_EQ(diag.ErrorCount(), 1);
  EXPECT_TRUE(diag.HasMessageContaining("Menu/Half (AltB): no drawing"));
  EXPECT_TRUE(diag.HasMessageContaining("Menu/Wide (AltA): the drawing's proportions differ"));

  // The rest is still written: the shared picture in both folders, the letterboxed one centred.
  InterfaceImage square20;
  square20.name = "Square";
  std::string error;
  for (const char* folder : {"Menu", "Game"}) {
    const auto picture =
        PngFile::Read(InterfaceArtBuilder::PngPath(options.resources, "AltB", folder, square20), error);
    ASSERT_TRUE(picture) << folder << ": " << error;
    // The middle of the 20 by 20 picture, plain red in both folders.
    EXPECT_EQ(picture->At(10, 10), (Rgba8{255, 0, 0, 255}));
  }
  InterfaceImage wide;
  wide.name = "Wide";
  const auto letterboxed = PngFile::Read(InterfaceArtBuilder::PngPath(options.resources, "AltA", "Menu", wide), error);
  ASSERT_TRUE(letterboxed) << error;
  // The square drawing fits into 40 by 20 as 20 by 20 and is centred, so it covers x from 10 to
  // 29. At x = 2 lies the clear margin, at x = 20 the drawing.
  EXPECT_EQ(letterboxed->At(2, 10).a, 0);
  EXPECT_EQ(letterboxed->At(20, 10).a, 255);
  std::ifstream in(InterfaceArtBuilder::SlicesPath(options.resources));
  const nlohmann::json slices = nlohmann::json::parse(in, nullptr, false);
  // The manifest gives the borders once, under Menu. They must be repeated for the Game folder
  // too, since the copy there has a key of its own.
  EXPECT_EQ(slices.value("Graphics/Interface/Game/AltA/Square", nlohmann::json{}).value("left", -1), 5);
}

}  // namespace
}  // namespace assets

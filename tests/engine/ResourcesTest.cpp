// Resource lookup by path without extension: textures as sprites, sounds, JSON data and object
// templates; missing and escaping paths give null.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudio.h"
#include "engine/io/Debug.h"
#include "engine/io/Files.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFactory.h"
#include "tests/engine/TempFolder.h"
#include "tests/engine/UiTestSupport.h"

namespace engine {
namespace {

// Loads pictures, JSON, sounds and templates by names relative to a temporary root folder, and
// checks what comes back and what is logged. The fixture writes one small file of each kind plus a
// broken one, makes the folder the root and captures the log, so that a quiet null can be told
// from a reported error. Root and log capture sit behind static calls and outlast a test, so the
// fixture resets them on both sides. The last two tests do without the fixture: one searches
// made-up folder layouts for the root, the other plays a clip through a scene's audio.
class ResourcesTest : public ::testing::Test {
 protected:
  ResourcesTest() {
    Resources::Reset();
    std::filesystem::create_directories(folder / "Graphics/Interface/Stars/AltA");
    std::filesystem::create_directories(folder / "Data");
    std::filesystem::create_directories(folder / "Audio/Sfx");
    Texture stars(6, 4, Rgba8{255, 200, 0, 255});
    // EXPECT rather than ASSERT, because a fatal assertion returns from its function and cannot be
    // used in a constructor.
    EXPECT_TRUE(stars.WritePng((folder / "Graphics/Interface/Stars/AltA/Stars3.png").string()));
    EXPECT_TRUE(Files::WriteAllText(folder / "Data/levels.json", R"({"levels": [1, 2, 3]})").ok());
    EXPECT_TRUE(Files::WriteAllText(folder / "Data/broken.json", "{ nope").ok());
    const int16_t samples[] = {0, 1000, -1000, 0};
    auto clip = AudioClip::FromSamples("pop", samples, 1, 22050);
    EXPECT_TRUE(clip->Write((folder / "Audio/Sfx/Pop.wav").string()));
    Resources::SetRoot(folder.path());
    Debug::StartCapture();
    // Errors provoked on purpose stay out of the test output; the destructor turns the echo back
    // on.
    Debug::SetEchoToStderr(false);
  }
  ~ResourcesTest() override {
    Debug::StopCapture();
    Debug::SetEchoToStderr(true);
    Resources::Reset();
  }
  // As a member it is built before the constructor's body and goes after the destructor's, so the
  // folder is there for as long as it is the root.
  testing::TempFolder folder;
};

TEST_F(ResourcesTest, FindsEachKindWithoutTheExtensionAndCachesIt) {
  auto sprite = Resources::LoadSprite("Graphics/Interface/Stars/AltA/Stars3");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->rect, Rect(0, 0, 6, 4));
  EXPECT_EQ(sprite->pivot, Vector2(0.5f, 0.5f));
  EXPECT_EQ(sprite->texture->GetPixel(2, 2), (Rgba8{255, 200, 0, 255}));
  // Compares the pointers, not the pictures: a second load must hand out the very same sprite, and
  // a texture load the one that sprite already uses.
  EXPECT_EQ(Resources::LoadSprite("Graphics/Interface/Stars/AltA/Stars3"), sprite) << "cached";
  EXPECT_EQ(Resources::LoadTexture("Graphics/Interface/Stars/AltA/Stars3"), sprite->texture);

  auto json = Resources::LoadJson("Data/levels");
  ASSERT_NE(json, nullptr);
  EXPECT_EQ(json->root().Member("levels")->size(), 3u);

  auto clip = Resources::LoadAudioClip("Audio/Sfx/Pop");
  ASSERT_NE(clip, nullptr);
  // The clip was made as "pop" but written to Pop.wav, so the capital shows that a loaded clip is
  // named after its file.
  EXPECT_EQ(clip->name(), "Pop");
  EXPECT_TRUE(Debug::CapturedEntries().empty());
}

TEST_F(ResourcesTest, MissingIsNullWithoutAnErrorAndBadFilesAreReported) {
  EXPECT_EQ(Resources::LoadSprite("Graphics/Nothing"), nullptr);
  // The name exists, but only as a PNG: each kind of load looks just for its own kind of file, so
  // this counts as missing and not as broken.
  EXPECT_EQ(Resources::LoadJson("Graphics/Interface/Stars/AltA/Stars3"), nullptr) << "a picture is not data";
  EXPECT_EQ(Resources::LoadAudioClip("Data/levels"), nullptr);
  EXPECT_EQ(Resources::LoadTemplate("Prefabs/Nothing"), nullptr);
  // Has to come before the broken file is loaded, since that adds an entry to the log.
  EXPECT_TRUE(Debug::CapturedEntries().empty());
  EXPECT_EQ(Resources::LoadJson("Data/broken"), nullptr);
  EXPECT_TRUE(Debug::Captured(LogLevel::Error, "broken.json is not valid JSON"));
}

TEST_F(ResourcesTest, PathsThatLeaveTheRootAreRefused) {
  std::filesystem::create_directories(folder / "outside");
  Texture secret(2, 2, Rgba8{1, 2, 3, 255});
  // The file must really be there, or the nulls below would prove nothing.
  ASSERT_TRUE(secret.WritePng((folder / "outside/secret.png").string()));
  Resources::SetRoot(folder / "Graphics");
  EXPECT_EQ(Resources::LoadTexture("../outside/secret"), nullptr);
  EXPECT_EQ(Resources::LoadTexture((folder / "outside/secret").string()), nullptr);
  EXPECT_TRUE(Debug::Captured(LogLevel::Error, "leaves the resource folder"));
  // A load inside the new root still works, so the nulls above come from the refusal and not from
  // the change of root.
  EXPECT_NE(Resources::LoadTexture("Interface/Stars/AltA/Stars3"), nullptr);
}

TEST_F(ResourcesTest, UnloadsThePicturesTheLastFrameDidNotDrawAndLoadsThemAgainOnDemand) {
  const std::filesystem::path stars1 = folder / "Graphics/Interface/Stars/AltA/Stars1.png";
  const std::filesystem::path stars3 = folder / "Graphics/Interface/Stars/AltA/Stars3.png";
  ASSERT_TRUE(Texture(3, 3, Rgba8{0, 90, 200, 255}).WritePng(stars1.string()));
  auto shown = Resources::LoadTexture("Graphics/Interface/Stars/AltA/Stars3");
  auto closed = Resources::LoadTexture("Graphics/Interface/Stars/AltA/Stars1");
  ASSERT_TRUE(shown && closed);
  auto renderer = OffscreenRenderer::Create(8, 8);
  // Draws the given pictures and presents. Presenting ends the frame, and which pictures count as
  // drawn last is judged by that.
  const auto frame = [&](std::vector<const Texture*> pictures) {
    renderer->Clear(Color::White());
    for (const Texture* t : pictures) renderer->DrawTexture(*t, Rect(0, 0, 3, 3), Rect(0, 0, 8, 8), {});
    renderer->Present();
  };
  frame({shown.get(), closed.get()});
  frame({shown.get()});
  // Both are still uploaded, though the second frame left one out. The list is in path order:
  // Stars1 comes first although Stars3 was loaded and drawn first.
  EXPECT_EQ(Resources::UploadedPictureFiles(), (std::vector{stars1, stars3}));
  EXPECT_EQ(Resources::UnloadPicturesNotDrawnLastFrame(), 1);
  EXPECT_EQ(Resources::UploadedPictureFiles(), std::vector{stars3});
  EXPECT_FALSE(closed->pixelsInMemory());
  // Reading a pixel brings the unloaded picture back from its file. That is not a draw, so the
  // next unload drops it again and the one after finds nothing left to drop.
  EXPECT_EQ(closed->GetPixel(1, 1), (Rgba8{0, 90, 200, 255}));
  EXPECT_EQ(Resources::UnloadPicturesNotDrawnLastFrame(), 1) << "read again, not drawn: unloaded again";
  EXPECT_EQ(Resources::UnloadPicturesNotDrawnLastFrame(), 0);
}

TEST_F(ResourcesTest, TemplatesAreBuiltOnceAndClonedIntoTheScene) {
  int builds = 0;
  Resources::RegisterTemplate("Prefabs/ConfirmDialog", [&] {
    ++builds;
    // Detached, because no scene exists yet when the template is built. The button gets a plain
    // pointer to its parent, while the returned `root` hands over ownership.
    auto root = GameObject::CreateDetached("ConfirmDialog");
    Button* ok = UiFactory::CreateButton("ButtonOk", root.get(), "OK", Sprite(), Color::White());
    // A fatal assertion would not compile here, as it returns nothing from a lambda that must
    // return the object.
    EXPECT_NE(ok, nullptr);
    return root;
  });
  const GameObject* dialog = Resources::LoadTemplate("Prefabs/ConfirmDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Resources::LoadTemplate("Prefabs/ConfirmDialog"), dialog);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(dialog->scene(), nullptr);
  ASSERT_NE(dialog->Find("ButtonOk/Caption"), nullptr);

  // Made only now, so the copy's scene must come from instantiating and cannot have come from the
  // template.
  Scene scene;
  GameObject* copy = Object::Instantiate(dialog);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->scene(), &scene);
  EXPECT_EQ(copy->name(), "ConfirmDialog");
  EXPECT_NE(copy->Find("ButtonOk")->GetComponent<Button>(), nullptr);
}

// The program finds its resources from its own folder: the build tree's Resources beside it, or
// an installed copy's <prefix>/share/plateful; a plain file of that name is not a resource folder.
TEST(ResourceRootTest, IsFoundFromTheProgramsFolderInABuildTreeAndAnInstalledCopy) {
  struct Case {
    const char* layout;
    std::vector<std::string> folders, files;
    std::string programDir, expected;  // relative to the case's folder; expected "" for none
  };
  // With the program in "b", both b/Resources and share/plateful exist, and the folder beside the
  // program wins. The final slash has its own row because `parent_path()` of "prefix/bin/" is
  // "prefix/bin" and not "prefix".
  const Case cases[] = {
      {"build tree", {"build/Resources"}, {}, "build", "build/Resources"},
      {"installed", {"prefix/bin", "prefix/share/plateful"}, {}, "prefix/bin", "prefix/share/plateful"},
      {"installed, the program's folder given with a final slash",
       {"prefix/bin", "prefix/share/plateful"},
       {},
       "prefix/bin/",
       "prefix/share/plateful"},
      {"a build tree installed into", {"b/Resources", "share/plateful"}, {}, "b", "b/Resources"},
      {"a file named Resources",
       {"prefix/bin", "prefix/share/plateful"},
       {"prefix/bin/Resources"},
       "prefix/bin",
       "prefix/share/plateful"},
      {"neither", {"prefix/bin", "prefix/share"}, {}, "prefix/bin", ""},
  };
  for (const Case& c : cases) {
    testing::TempFolder folder;
    // Folders come before files, as Resources in prefix/bin needs its parent to exist.
    for (const std::string& d : c.folders) std::filesystem::create_directories(folder / d);
    for (const std::string& f : c.files) ASSERT_TRUE(Files::WriteAllText(folder / f, "not a folder").ok());
    // None is an empty path. Joining the folder with "" would give the folder itself, so that case
    // is kept apart.
    const std::filesystem::path expected = c.expected.empty() ? std::filesystem::path() : folder / c.expected;
    EXPECT_EQ(Resources::FindRootBesideProgram(folder.path().string() + "/" + c.programDir), expected) << c.layout;
  }
  EXPECT_EQ(Resources::FindRootBesideProgram({}), std::filesystem::path()) << "no program folder";
}

TEST(SceneAudioTest, ComponentsPlayThroughTheScenesRecordingBackend) {
  Harness h;
  // A component reaches the scene's audio like game code does.
  GameObject* o = GameObject::Create("Speaker");
  ASSERT_NE(o->scene()->audio(), nullptr);
  auto clip = AudioClip::FromSamples("tick", std::vector<int16_t>(2205, 0), 1, 22050);  // 0.1 s
  o->scene()->audio()->Play("sfx", clip);
  EXPECT_EQ(h.audio().PlayedClips("sfx"), std::vector<std::string>{"tick"});
  EXPECT_TRUE(h.audio().IsPlaying("sfx"));
  // Ten steps must outlast the 0.1 s clip, which takes steps of at least 0.01 s.
  h.Step(10);  // the harness moves the recording's imagined time with the frames
  EXPECT_FALSE(h.audio().IsPlaying("sfx"));
}

}  // namespace
}  // namespace engine

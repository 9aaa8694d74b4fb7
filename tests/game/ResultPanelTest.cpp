// The result panel over a mini-game: the three kinds of content, the art set's pictures on the
// buttons and stars, the layout rebuilt on the 30 frames after a content change, the buttons
// driven by real taps, removal on close, the replayed "result" record, and screenshots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/Paths.h"
#include "game/core/Utils.h"
#include "game/localization/Language.h"
#include "game/log/LogPlayback.h"
#include "game/minigames/MiniGame.h"
#include "game/minigames/ResultPanel.h"
#include "game/minigames/ResultStarsDisplay.h"
#include "game/screens/ScreenSizeManager.h"
#include "game/templates/TemplateKit.h"
#include "tests/engine/MediaTestSupport.h"
#include "tests/game/ScreenTestSupport.h"
#include "tests/game/SpeechTestSupport.h"

namespace plateful::testing {

// A mini-game whose result content the test chooses: the base's text, or objects it made.
class PanelGame : public MiniGame {
  PLATEFUL_COMPONENT(PanelGame, MiniGame)
 public:
  using MiniGame::OnDone;
  // Objects to show instead of the text; `asList` hands them over as a list, else the first alone.
  std::vector<engine::GameObject*> visuals;
  bool asList = false;
  ResultPanelContent GetResultPanelContent(const Result& result) override {
    if (visuals.empty()) return MiniGame::GetResultPanelContent(result);
    return asList ? ResultPanelContent(visuals) : ResultPanelContent(visuals.front());
  }
};

namespace {

// The template of PanelGame in the store (with the art set's food sorter background, so the
// screenshots show a game below the panel), and an open instance on top.
PanelGame* OpenGame(GameHarness& g) {
  engine::GameObject* store = ScreenPrefabManager::instance()->gameObject();
  engine::GameObject* t = engine::UiFactory::CreateObject("PanelGame", store);
  engine::UiFactory::Stretch(t);
  TemplateContext ctx;
  ctx.graphicAlternative = GameControl::instance()->graphicAlternative;
  TemplateKit::Background(t, std::string(Paths::graphicsInterface) + "FoodSorter", ctx);
  t->AddComponent<PanelGame>();
  t->AddComponent<LogManager>();
  ScreenPrefabManager::CreateInstance("PanelGame");
  g.h().Step(2);
  return dynamic_cast<PanelGame*>(g.top());
}

std::vector<ResultPanel*> Panels() { return engine::Scene::current()->FindObjectsOfType<ResultPanel>(true); }

engine::Text* ContentText(ResultPanel* panel) {
  return Utils::GetChildComponentByName<engine::Text>(panel, "ContentText", true);
}
engine::GameObject* Container(ResultPanel* panel) {
  auto* text = ContentText(panel);
  return text ? text->gameObject()->parent() : nullptr;
}
std::shared_ptr<engine::Texture> PictureOf(ResultPanel* panel, const std::string& name) {
  auto* image = Utils::GetChildComponentByName<engine::Image>(panel, name, true);
  return image ? image->sprite.texture : nullptr;
}

TEST(ResultPanelTest, TextContentShowsTheTemplateTextAndComponentsHideIt) {
  GameHarness g;
  PanelGame* game = OpenGame(g);
  ASSERT_NE(game, nullptr);
  // The objects come from under a parent at twice the size: a move that kept their world scale
  // would double theirs.
  engine::GameObject* holder = engine::UiFactory::CreateObject("Holder", game->gameObject());
  holder->transform().SetLocalScale({2, 2, 1});
  auto makeVisual = [&](const std::string& name, float scale) {
    engine::Image* image = engine::UiFactory::CreateImage(name, holder, engine::Color::White());
    image->gameObject()->transform().SetSizeDelta({120, 120});
    image->gameObject()->transform().SetLocalScale({scale, scale, 1});
    return image->gameObject();
  };

  MiniGame::Result result(0.6f);
  result.infoText = "info line";
  ResultPanel* text = ResultPanel::Show(game, result);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->gameObject()->parent(), game->gameObject());
  EXPECT_TRUE(ContentText(text)->gameObject()->activeSelf());
  EXPECT_EQ(ContentText(text)->text(), game->GetResultPanelContent(result).text());
  EXPECT_EQ(Utils::GetChildComponentByName<engine::Text>(text, "InfoText", true)->text(), "info line");
  EXPECT_EQ(text->layoutItr, ResultPanel::kLayoutFrames);
  EXPECT_TRUE(g.h().LogContains(engine::LogLevel::Message, "Show PanelGame (PanelGame)"));

  game->visuals = {makeVisual("Plate", 0.5f)};
  ResultPanel* one = ResultPanel::Show(game, result);
  game->visuals = {makeVisual("Day1", 0.75f), makeVisual("Day2", 1.5f)};
  game->asList = true;
  ResultPanel* list = ResultPanel::Show(game, result);
  const struct {
    ResultPanel* panel;
    std::vector<std::pair<std::string, float>> shown;
  } cases[] = {{one, {{"Plate", 0.5f}}}, {list, {{"Day1", 0.75f}, {"Day2", 1.5f}}}};
  for (const auto& c : cases) {
    ASSERT_NE(c.panel, nullptr);
    EXPECT_FALSE(ContentText(c.panel)->gameObject()->activeSelf()) << "the template's text is hidden";
    engine::GameObject* container = Container(c.panel);
    ASSERT_EQ(container->childCount(), static_cast<int>(c.shown.size()) + 1);
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
      engine::GameObject* moved = container->GetChild(static_cast<int>(i) + 1);
      EXPECT_EQ(moved->name(), c.shown[i].first);
      EXPECT_FLOAT_EQ(moved->transform().localScale().x, c.shown[i].second) << moved->name();
    }
    EXPECT_EQ(c.panel->layoutItr, ResultPanel::kLayoutFrames);
  }
  EXPECT_EQ(holder->childCount(), 0);
  EXPECT_EQ(Panels().size(), 3u) << "each Show makes a new panel";
}

TEST(ResultPanelTest, ItsLineIsReadOnceAfterTheBubbleHasSpoken) {
  GameHarness g;
  PanelGame* game = OpenGame(g);
  ASSERT_NE(game, nullptr);
  StepUntilQuiet(g.h());
  g.h().audio().ClearEvents();
  SpeechBubble::SetText("Well done!", -1);
  MiniGame::Result result(0.6f);
  result.infoText = "Try again.";
  ResultPanel* panel = ResultPanel::Show(game, result);
  ASSERT_NE(panel, nullptr);
  StepUntilQuiet(g.h());
  g.h().Step(10);
  const std::string voice = "speech-" + AudioControl::currentVoice() + ": ";
  const std::string content = game->GetResultPanelContent(result).text();  // "Right answers: 60%"
  EXPECT_EQ(g.h().audio().PlayedClips("PlayerVoice"),
            (std::vector<std::string>{voice + "Well done!", voice + content + ".", voice + "Try again."}))
      << "the bubble first, then the line once, its content ended as a sentence";
}

TEST(ResultPanelTest, ButtonsAndStarsTakeThePicturesOfTheArtSetInUse) {
  GameHarness g;  // templates built for the build's art set
  PanelGame* game = OpenGame(g);
  ASSERT_NE(game, nullptr);
  for (GraphicAlternative alt : Utils::graphicAlternatives) {
    GameControl::instance()->graphicAlternative = alt;
    ResultPanel* panel = ResultPanel::Show(game, MiniGame::Result(0.6f));
    ASSERT_NE(panel, nullptr);
    const std::string folder = std::string(Paths::graphicsInterface) + "ResultPanel/" + std::string(ToName(alt)) + "/";
    for (const std::string name : {"ButtonReplay", "ButtonHome"}) {
      const std::optional<engine::Sprite> expected = Utils::TryLoadSprite(folder + name, std::nullopt);
      ASSERT_TRUE(expected) << folder + name;
      EXPECT_EQ(PictureOf(panel, name), expected->texture) << ToName(alt) << " " << name;
    }
    const std::optional<engine::Sprite> stars = Utils::GetStarSprite(3, alt);
    ASSERT_TRUE(stars);
    EXPECT_EQ(PictureOf(panel, "Stars"), stars->texture) << ToName(alt);
  }
  EXPECT_NE(Utils::GetStarSprite(3, GraphicAlternative::AltA)->texture,
            Utils::GetStarSprite(3, GraphicAlternative::AltB)->texture);

  // A negative count changes nothing; a count without a picture leaves no sprite.
  auto* display = Panels().back()->GetComponentInChildren<ResultStarsDisplay>(true);
  auto* image = display->GetComponent<engine::Image>();
  const std::shared_ptr<engine::Texture> before = image->sprite.texture;
  display->SetStarCnt(-1);
  EXPECT_EQ(image->sprite.texture, before);
  display->SetStarCnt(9);
  EXPECT_FALSE(image->sprite.valid());
}

TEST(ResultPanelTest, TheLayoutIsRebuiltOnExactlyTheThirtyFramesAfterAContentChange) {
  GameHarness g;
  PanelGame* game = OpenGame(g);
  ASSERT_NE(game, nullptr);
  ResultPanel* panel = ResultPanel::Show(game, MiniGame::Result(0.6f));
  ASSERT_NE(panel, nullptr);
  // A probe in the rebuilt layout whose height only a rebuild applies: a layout element's
  // opinion is not among what the group watches by itself.
  engine::GameObject* layout = panel->gameObject()->GetChild(0);
  auto* column = layout->GetComponent<engine::VerticalLayoutGroup>();
  ASSERT_NE(column, nullptr);
  column->childControlHeight = true;
  engine::GameObject* probe = engine::UiFactory::CreateObject("Probe", layout);
  auto* element = probe->AddComponent<engine::LayoutElement>();
  std::vector<int> rebuiltFrames;
  for (int frame = 1; frame <= 40; ++frame) {
    element->preferredHeight = static_cast<float>(10 + frame);
    g.h().Step();
    if (probe->transform().rect().height == element->preferredHeight) rebuiltFrames.push_back(frame);
  }
  std::vector<int> expected;
  for (int frame = 1; frame <= ResultPanel::kLayoutFrames; ++frame) expected.push_back(frame);
  EXPECT_EQ(rebuiltFrames, expected);
  EXPECT_EQ(panel->layoutItr, 0);
}

TEST(ResultPanelTest, ReplayAndHomeByTapsAndTheBackdropTakesTapsMeantForTheGame) {
  GameHarness g;
  ASSERT_TRUE(g.h().Tap("ButtonStart"));
  g.h().Step();
  ASSERT_EQ(g.topName(), "MenuMiniGame");
  PanelGame* game = OpenGame(g);
  ASSERT_NE(game, nullptr);
  // A button of the game, in the middle of the screen under the panel's card.
  engine::Button* gameButton =
      engine::UiFactory::CreateButton("GameButton", game->gameObject(), "x", engine::Sprite(), engine::Color::White());
  engine::UiFactory::Place(gameButton->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {300, -85}, {300, 300});
  int gameTaps = 0;
  gameButton->onClick.AddListener([&gameTaps] { ++gameTaps; });
  ASSERT_TRUE(g.h().Tap("GameButton"));
  ASSERT_EQ(gameTaps, 1);

  game->OnDone(0.6f);
  g.h().Step();
  ASSERT_EQ(Panels().size(), 1u);
  ASSERT_TRUE(g.h().Tap("GameButton"));
  EXPECT_EQ(gameTaps, 1) << "the panel takes the tap";

  engine::Ref<PanelGame> old(game);
  ASSERT_TRUE(g.h().Tap("ButtonReplay"));
  g.h().Step(2);
  auto* fresh = dynamic_cast<PanelGame*>(g.top());
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(old.get(), nullptr);
  EXPECT_FALSE(fresh->isPlaying());
  EXPECT_TRUE(Panels().empty());

  fresh->OnDone(1.0f);
  g.h().Step();
  ASSERT_TRUE(g.h().Tap("ButtonHome"));
  g.h().Step(2);
  EXPECT_EQ(g.topName(), "MenuMiniGame");
  EXPECT_TRUE(Panels().empty());
}

TEST(ResultPanelTest, CloseRemovesEveryPanelAndHideWithoutPanelsDoesNothing) {
  GameHarness g;
  PanelGame* game = OpenGame(g);
  ASSERT_NE(game, nullptr);
  engine::Debug::ClearCapture();
  ResultPanel::Hide();
  g.h().Step();
  EXPECT_EQ(g.top(), game);
  EXPECT_TRUE(g.h().log().empty());

  game->OnDone(0.2f);
  game->OnDone(0.8f);
  ASSERT_EQ(Panels().size(), 2u);
  game->Close();
  g.h().Step();
  EXPECT_TRUE(Panels().empty());
}

TEST(ResultPanelTest, AReplayedResultShowsAPanelOnlyWhenThePlaybackAsksForOne) {
  GameHarness g;
  PanelGame* game = OpenGame(g);
  ASSERT_NE(game, nullptr);
  MiniGame::Result recorded(0.8f);
  recorded.infoText = "recorded info";
  const std::string data = engine::Json::Write(recorded);
  const struct {
    bool wanted;
    std::string data;
    bool consumed;
    bool error;
  } cases[] = {{false, data, false, false}, {true, "not json", false, true}, {true, data, true, false}};
  for (const auto& c : cases) {
    LogPlayback::wantsResultPanel = c.wanted;
    engine::Debug::ClearCapture();
    EXPECT_EQ(game->HandlePlaybackEvent(ScreenBase::LogEvent(MiniGame::evtResult, "PanelGame", c.data)), c.consumed)
        << c.data;
    EXPECT_EQ(g.h().LogContains(engine::LogLevel::Error, "unreadable \"result\""), c.error) << c.data;
    EXPECT_EQ(Panels().size(), c.consumed ? 1u : 0u) << c.data;
  }
  ResultPanel* panel = Panels().front();
  EXPECT_EQ(PictureOf(panel, "Stars"), Utils::GetStarSprite(4, GameControl::instance()->graphicAlternative)->texture);
  EXPECT_EQ(Utils::GetChildComponentByName<engine::Text>(panel, "InfoText", true)->text(), "recorded info");
  EXPECT_EQ(ContentText(panel)->text(), game->GetResultPanelContent(recorded).text());

  // The replayed "start" makes the screen passive and takes the panel away.
  EXPECT_TRUE(game->HandlePlaybackEvent(ScreenBase::LogEvent(LogEventBase::evtStart, "PanelGame", "")));
  g.h().Step();
  EXPECT_TRUE(Panels().empty());
}

// Screenshots of the panel over a game after plays of 1, 3 and 5 stars, in both art sets and
// both languages, into the build folder (result_<stars>_<art set>_<language>.png).
TEST(ResultPanelScreenshots, OneThreeAndFiveStarsInBothArtSetsAndLanguages) {
  for (GraphicAlternative alt : Utils::graphicAlternatives) {
    for (LanguageCode lang : {LanguageCode::EN, LanguageCode::SV}) {
      for (float accuracy : {0.2f, 0.6f, 1.0f}) {
        const GameHarnessOptions o = SceneIn(lang, alt);
        ASSERT_NE(o.scene.language, nullptr);
        GameHarness g(o);  // the settings panel hidden, as the top bar keeps it until asked for
        PanelGame* game = OpenGame(g);
        ASSERT_NE(game, nullptr);
        game->OnDone(accuracy);
        EXPECT_FALSE(g.RestingBubbleText().empty());
        g.h().Step(40);
        ResultPanel* panel = Panels().front();
        auto* info = Utils::GetChildComponentByName<engine::Text>(panel, "InfoText", true);
        EXPECT_FALSE(info->text().empty());
        // The card stays right of the heart and the bubble, and inside the screen.
        engine::GameObject* card = panel->gameObject()->GetChild(0);
        const engine::Vector2 centre = g.h().ScreenPointOf(card);
        const engine::Rect r = card->transform().rect();
        EXPECT_GE(centre.x - r.width / 2, TemplateKit::kPlayAreaLeft);
        EXPECT_LE(centre.x + r.width / 2, ScreenSizeManager::referenceResolution.x);
        EXPECT_GE(centre.y - r.height / 2, TemplateKit::kTopBarHeight);
        EXPECT_LE(centre.y + r.height / 2, ScreenSizeManager::referenceResolution.y);
        const std::string file = engine::test::TestOutputDir() + "/result_" +
                                 std::to_string(MiniGame::Result(accuracy).starCnt) + "_" + std::string(ToName(alt)) +
                                 "_" + std::string(ToName(lang)) + ".png";
        ASSERT_TRUE(g.h().Screenshot(file)) << file;
      }
    }
  }
}

}  // namespace
}  // namespace plateful::testing

// The mini-game base: stars from accuracy, the time challenge, the records of the end of a play
// in order, the streak, close, and a replayed play leaving the stored statistics as they were.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/Json.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UiFactory.h"
#include "game/localization/Language.h"
#include "game/log/PlaybackMode.h"
#include "game/minigames/MiniGame.h"
#include "game/state/MiniGameStats.h"
#include "game/widgets/Heart.h"
#include "tests/game/ScreenTestSupport.h"

namespace plateful::testing {

// A mini-game whose plays the test drives directly.
class ScoringGame : public MiniGame {
  PLATEFUL_COMPONENT(ScoringGame, MiniGame)
 public:
  using MiniGame::BeginIfNotPlaying;
  using MiniGame::OnDone;
  using MiniGame::OnHitOrMiss;
};

namespace {

const Language& Texts() { return GameControl::language(); }

// A template for ScoringGame in the store, and an open instance of it on top.
ScoringGame* OpenGame(GameHarness& g) {
  engine::GameObject* store = ScreenPrefabManager::instance()->gameObject();
  engine::GameObject* t = engine::UiFactory::CreateObject("ScoringGame", store);
  engine::UiFactory::Stretch(t);
  t->AddComponent<ScoringGame>();
  t->AddComponent<LogManager>();
  ScreenPrefabManager::CreateInstance("ScoringGame");
  g.h().Step(2);
  return dynamic_cast<ScoringGame*>(g.top());
}

// The (event, data) pairs of the game's screen events, in order, read from its log.
std::vector<std::pair<std::string, std::string>> Events(GameHarness& g, std::size_t atLeast) {
  std::vector<std::pair<std::string, std::string>> events;
  for (const std::string& line : g.LogLines("ScoringGame", atLeast)) {
    if (line.rfind("ScreenBase+LogEvent", 0) != 0) continue;
    std::string json = line.substr(line.find('{'));
    for (std::size_t at; (at = json.find(":#")) != std::string::npos;) json.replace(at, 2, ":0");
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (!j.is_object()) continue;
    events.emplace_back(j["eventName"].get<std::string>(), j.value("data", std::string()));
  }
  return events;
}

TEST(MiniGameTest, StarsFromAccuracy) {
  const struct {
    float accuracy;
    int stars;
  } cases[] = {{0.0f, 1}, {0.19f, 1}, {0.39f, 1}, {0.4f, 2}, {0.6f, 3}, {0.8f, 4}, {0.99f, 4}, {1.0f, 5}};
  for (const auto& c : cases) {
    const MiniGame::Result r(c.accuracy);
    EXPECT_EQ(r.starCnt, c.stars) << "accuracy " << c.accuracy;
    EXPECT_EQ(r.accuracy, c.accuracy);
    EXPECT_EQ(r.infoText, "");
  }
}

TEST(MiniGameTest, EveryExactShareOfRightAnswersGetsItsStars) {
  // The provider's accuracy, 1 − missed ÷ items in single precision, falls just below some
  // fifths (2 of 5 is 0.39999998): each share must still give floor(share × 5) stars.
  for (const int items : {5, 7, 10, 22, 25}) {
    for (int missed = 0; missed <= items; ++missed) {
      const float accuracy = 1.0f - static_cast<float>(missed) / static_cast<float>(items);
      const int right = items - missed;
      const MiniGame::Result r(accuracy);
      EXPECT_EQ(r.starCnt, std::max(1, right * 5 / items)) << right << " right of " << items;
      EXPECT_EQ(r.accuracy, accuracy) << "the logged accuracy is the one passed";
    }
  }
}

TEST(MiniGameTest, TimeChallengeTable) {
  GameHarness g;
  const std::string d = "2.5";  // |record - duration| of the unlocked cases below
  const struct {
    int stars;
    bool unlockedBefore;
    float duration;
    std::string info;
    float recordAfter;
    bool unlockedAfter;
  } cases[] = {
      {5, false, 30.0f, Texts().resultInfoTcUnlocked, 30.0f, true},
      {5, true, 17.5f, Language::Format(Texts().resultInfoRecordBeatenBySecondsFmt, std::string_view(d)), 17.5f, true},
      {5, true, 22.5f, Language::Format(Texts().resultInfoSecondsFromRecordFmt, std::string_view(d)), 20.0f, true},
      {5, true, 20.0f, Language::Format(Texts().resultInfoSecondsFromRecordFmt, std::string_view("0")), 20.0f, true},
      {4, false, 10.0f, Texts().resultInfoTryUnlockTc, std::numeric_limits<float>::max(), false},
      {1, true, 10.0f, Texts().resultInfoNeed5ToBeatRecord, 20.0f, true},
  };
  for (const auto& c : cases) {
    MiniGameStats stats("ScoringGame");
    if (c.unlockedBefore) {
      stats.SetTimeChallengeUnlocked(true);
      stats.SetTimeChallengeRecord(20.0f);
    }
    EXPECT_EQ(MiniGame::ApplyTimeChallenge(stats, c.stars, c.duration), c.info)
        << c.stars << " stars in " << c.duration << " s";
    EXPECT_EQ(stats.TimeChallengeRecord(), c.recordAfter) << c.stars << " stars in " << c.duration << " s";
    EXPECT_EQ(stats.TimeChallengeUnlocked(), c.unlockedAfter);
  }
}

// A record beaten by less than a second names the margin with one decimal, and one too small
// for a decimal still counts as a tenth: never "0 seconds faster".
TEST(MiniGameTest, ARecordBeatenByLessThanASecondSaysByHowMuch) {
  const struct {
    LanguageCode lang;
    std::vector<std::pair<float, std::string>> infoAfter;  // duration, result line
  } cases[] = {
      {LanguageCode::EN,
       {{19.7f, "New record! You were 0.3 seconds faster."}, {19.98f, "New record! You were 0.1 seconds faster."}}},
      {LanguageCode::SV,
       {{19.7f, "Nytt rekord! Du var 0.3 sekunder snabbare."}, {19.99f, "Nytt rekord! Du var 0.1 sekunder snabbare."}}},
  };
  for (const auto& c : cases) {
    GameHarness g(SceneIn(c.lang));
    for (const auto& [duration, info] : c.infoAfter) {
      MiniGameStats stats("ScoringGame");
      stats.SetTimeChallengeUnlocked(true);
      stats.SetTimeChallengeRecord(20.0f);
      EXPECT_EQ(MiniGame::ApplyTimeChallenge(stats, 5, duration), info) << duration << " s";
      EXPECT_EQ(stats.TimeChallengeRecord(), duration);
    }
  }
}

TEST(MiniGameTest, OnDoneUpdatesStatisticsAndWritesItsRecordsInOrder) {
  GameHarness g;
  ScoringGame* game = OpenGame(g);
  ASSERT_NE(game, nullptr);
  game->BeginIfNotPlaying();
  const float start = game->startTimeSec();
  g.h().Step(3);
  game->BeginIfNotPlaying();  // a second call keeps the first start
  EXPECT_EQ(game->startTimeSec(), start);
  game->OnHitOrMiss(true);
  game->OnHitOrMiss(true);
  EXPECT_EQ(game->hitStreak(), 2);
  game->OnHitOrMiss(false);
  EXPECT_EQ(game->hitStreak(), 0);
  game->OnHitOrMiss(true);
  EXPECT_EQ(game->hitStreak(), 1);
  g.h().Step(3);

  game->OnDone(0.8f);  // 4 stars
  MiniGameStats& stats = MiniGameStats::Get("ScoringGame");
  EXPECT_EQ(stats.StarCnt(), 4);
  EXPECT_EQ(stats.PlayCnt(), 1);
  EXPECT_EQ(Heart::instance()->state, Heart::State::Happy);
  EXPECT_EQ(game->lastSpeechBubbleText,
            Texts().finalResultExclamations.at(3) + " " + Texts().GetScreenTexts("ScoringGame").speechBubbleOnFinish);

  game->OnDone(0.4f);  // 2 stars: the best stays, the heart is sad
  EXPECT_EQ(stats.StarCnt(), 4);
  EXPECT_EQ(stats.PlayCnt(), 2);
  EXPECT_EQ(Heart::instance()->state, Heart::State::Sad);

  game->Close();
  g.h().Step(70);  // past the log's flush

  std::vector<std::pair<std::string, std::string>> events = Events(g, 20);
  std::vector<std::string> names;
  for (const auto& e : events) names.push_back(e.first);
  const std::vector<std::string> expected{"buildVersion", "graphicAlternative",
                                          "start",        "startPlaying",
                                          "onHit",        "onHit",
                                          "onMiss",       "onHit",
                                          "done",         "duration",
                                          "gameStats",    "result",
                                          "done",         "duration",
                                          "gameStats",    "result",
                                          "close",        "close"};
  EXPECT_EQ(names, expected);
  ASSERT_EQ(events.size(), expected.size());
  // The first play's records: its duration, the record after its update, its result.
  EXPECT_GT(std::stof(events[9].second), 0.0f);
  const nlohmann::json statsJson = nlohmann::json::parse(events[10].second);
  EXPECT_EQ(statsJson["starCnt"], 4);
  EXPECT_EQ(statsJson["playCnt"], 1);
  const nlohmann::json result = nlohmann::json::parse(events[11].second);
  EXPECT_EQ(result["starCnt"], 4);
  EXPECT_FLOAT_EQ(result["accuracy"].get<float>(), 0.8f);
  EXPECT_EQ(result["infoText"], Texts().resultInfoTryUnlockTc);
}

// A play that ends without having begun counts from the screen's start step, not from -1 (which
// would make "now + 1" the duration and the first time-challenge record).
TEST(MiniGameTest, OnDoneWithoutABeginCountsFromTheScreensStart) {
  GameHarness g;
  ScoringGame* game = OpenGame(g);  // its start step ran one frame before the end of this
  ASSERT_NE(game, nullptr);
  ASSERT_FALSE(game->isPlaying());
  g.h().Step(29);
  const float step = g.h().options().fixedStep;
  game->OnDone(1.0f);
  EXPECT_TRUE(g.h().LogContains(engine::LogLevel::Message, "the play ends without having begun"));
  const MiniGameStats& stats = MiniGameStats::Get("ScoringGame");
  ASSERT_TRUE(stats.TimeChallengeUnlocked());
  EXPECT_NEAR(stats.TimeChallengeRecord(), 30 * step, step / 4);
  game->Close();
  g.h().Step(70);
  const auto events = Events(g, 10);
  const auto duration = std::find_if(events.begin(), events.end(), [](const auto& e) { return e.first == "duration"; });
  ASSERT_NE(duration, events.end());
  EXPECT_NEAR(std::stof(duration->second), 30 * step, step / 4);
}

TEST(MiniGameTest, AReplayedPlayLeavesTheStatisticsUnchanged) {
  GameHarness g;
  ScoringGame* game = OpenGame(g);
  ASSERT_NE(game, nullptr);
  game->BeginIfNotPlaying();
  PlaybackMode playback;
  playback.Begin();
  game->OnDone(1.0f);
  playback.End();
  const MiniGameStats& stats = MiniGameStats::Get("ScoringGame");
  EXPECT_EQ(stats.StarCnt(), 0);
  EXPECT_EQ(stats.PlayCnt(), 0);
  EXPECT_FALSE(stats.TimeChallengeUnlocked());
  EXPECT_EQ(stats.TimeChallengeRecord(), std::numeric_limits<float>::max());
}

TEST(MiniGameTest, ResultRoundTripsAndTheBaseContentIsTheAccuracyLine) {
  GameHarness g;
  MiniGame::Result r(2.0f / 3.0f);
  r.infoText = "x";
  MiniGame::Result back;
  ASSERT_TRUE(engine::Json::Read(engine::Json::Write(r), back));
  EXPECT_EQ(back.starCnt, 3);
  EXPECT_EQ(back.accuracy, r.accuracy);
  EXPECT_EQ(back.infoText, "x");
  ScoringGame* game = OpenGame(g);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GetResultPanelContent(r).text(),
            Language::Format(Texts().finalResultAccuracyFmt, std::string_view("66.66667")));
  EXPECT_EQ(game->GetResultPanelContent(MiniGame::Result(0.8f)).text(),
            Language::Format(Texts().finalResultAccuracyFmt, std::string_view("80")));
}

TEST(MiniGameTest, ReplayedStartMakesTheScreenPassive) {
  GameHarness g;
  ScoringGame* game = OpenGame(g);
  ASSERT_NE(game, nullptr);
  // Pointer input on the screen's own object and on an inactive panel inside it.
  game->gameObject()->AddComponent<engine::GraphicRaycaster>();
  engine::GameObject* panel = engine::UiFactory::CreateObject("Panel", game->gameObject());
  panel->AddComponent<engine::GraphicRaycaster>();
  panel->SetActive(false);
  const std::vector<engine::GraphicRaycaster*> casters = game->GetComponentsInChildren<engine::GraphicRaycaster>(true);
  ASSERT_EQ(casters.size(), 2u);
  EXPECT_FALSE(game->HandlePlaybackEvent(ScreenBase::LogEvent("onHit", "ScoringGame", "")));
  EXPECT_FALSE(game->HandlePlaybackEvent(Heart::LogEvent(Heart::State::Happy)));
  for (engine::GraphicRaycaster* c : casters) EXPECT_TRUE(c->enabled());
  EXPECT_TRUE(game->HandlePlaybackEvent(ScreenBase::LogEvent(LogEventBase::evtStart, "ScoringGame", "")));
  for (engine::GraphicRaycaster* c : casters) EXPECT_FALSE(c->enabled());
}

TEST(MiniGameTest, RestartOpensAFreshInstanceInItsPlace) {
  GameHarness g;
  ScoringGame* game = OpenGame(g);
  ASSERT_NE(game, nullptr);
  const std::size_t depth = ScreenStack::screens().size();
  game->BeginIfNotPlaying();
  engine::Ref<ScoringGame> old(game);
  game->Restart();
  g.h().Step(2);
  auto* fresh = dynamic_cast<ScoringGame*>(g.top());
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(old.get(), nullptr) << "the replayed instance is destroyed";
  EXPECT_FALSE(fresh->isPlaying());
  EXPECT_EQ(ScreenStack::screens().size(), depth);
}

}  // namespace
}  // namespace plateful::testing

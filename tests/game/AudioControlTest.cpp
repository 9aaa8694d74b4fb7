// The audio control on the recording backend: menu and mini-game music, the music and sound
// preferences, the correct sound for each streak, and which effects cut each other off.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/ui/CanvasGroup.h"
#include "game/food/FoodItem.h"
#include "game/food/FoodItemContainer.h"
#include "game/state/Preferences.h"
#include "game/widgets/AudioControl.h"
#include "tests/game/MascotTestSupport.h"

namespace plateful::testing {
namespace {

using Kind = engine::AudioEvent::Kind;

// Drives the static AudioControl calls against the harness's recording audio and reads back which
// clips each named player was given. The constructor puts the audio template and a menu screen
// into the scene and steps one frame, so the menu music is already on record when a test body
// begins. The record keeps growing until ClearEvents, so tests clear it just before the calls they
// want to judge on their own. Preference changes go through SetPrefs, which also tells the audio
// control about them.
class AudioControlTest : public MascotScene {
 protected:
  AudioControlTest() {
    Add(AudioControlTemplate::path, nullptr);
    menu = AddScreen<MenuMiniGame>("MenuMiniGame");
    harness.Step();
  }
  // A food sorter with one food to play: a food game without any closes itself at its start.
  void AddPlayableFoodSorter() {
    // Nothing is stepped in here: the container and its banana are in place before the caller's
    // next Step.
    auto* game = AddScreen<FoodSorter>("FoodSorter");
    engine::GameObject* items = engine::GameObject::Create("Items", game->gameObject());
    game->foodItemContainer = items->AddComponent<FoodItemContainer>();
    engine::GameObject* banana = engine::GameObject::Create("Banana", items);
    banana->AddComponent<engine::CanvasGroup>();
    banana->AddComponent<FoodItem>();
  }
  engine::RecordingAudio& audio() { return harness.audio(); }
  std::vector<std::string> Played(const char* player) { return audio().PlayedClips(player); }
  // Both flags are written before the single OnPrefsUpdate call, so the control sees the new pair
  // at once. A test that changes one flag has to pass the other's current value too.
  void SetPrefs(bool music, bool sfx) {
    Preferences::instance().music = music;
    Preferences::instance().sfx = sfx;
    AudioControl::OnPrefsUpdate();
  }
  MenuMiniGame* menu;
};

TEST_F(AudioControlTest, StartsTheMenuMusicLoopingAndSwitchesToTheMiniGameMusicAndBack) {
  EXPECT_EQ(Played("PlayerMusic"), std::vector<std::string>{"MusicMenu"});
  EXPECT_TRUE(audio().IsLooping("PlayerMusic"));
  AudioControl::StartMiniGameMusic();
  AudioControl::StopMiniGameMusic();
  // Clips are listed in play order since the constructor, so its MusicMenu comes first and each of
  // the two calls adds one.
  EXPECT_EQ(Played("PlayerMusic"), (std::vector<std::string>{"MusicMenu", "MusicMiniGame", "MusicMenu"}));
  EXPECT_TRUE(audio().IsPlaying("PlayerMusic"));
}

TEST_F(AudioControlTest, MusicOffIsSilentAndOnAgainRestartsThePieceForTheScreenOnTop) {
  SetPrefs(false, true);
  EXPECT_FALSE(audio().IsPlaying("PlayerMusic"));
  EXPECT_FALSE(audio().IsEnabled("PlayerMusic"));
  audio().ClearEvents();
  // With the music off, a request for another piece must not reach the player at all.
  AudioControl::StartMiniGameMusic();
  EXPECT_TRUE(Played("PlayerMusic").empty());

  // A mini-game comes on top while the music is off.
  AddPlayableFoodSorter();
  harness.Step();
  SetPrefs(true, true);
  // One entry only: the record was cleared while the music was off, and nothing was played until
  // this switch.
  EXPECT_EQ(Played("PlayerMusic"), std::vector<std::string>{"MusicMiniGame"});
  SetPrefs(false, true);
  SetPrefs(true, true);
  EXPECT_EQ(Played("PlayerMusic"), (std::vector<std::string>{"MusicMiniGame", "MusicMiniGame"}))
      << "started afresh each time";

  audio().ClearEvents();
  SetPrefs(true, true);  // no change: the music goes on undisturbed
  // The whole record is checked, not just the clips, so even a stop or a restart of the same piece
  // would fail here.
  EXPECT_TRUE(audio().events().empty());
}

TEST_F(AudioControlTest, AProgressResetSwitchesMusicAndSoundsBackOn) {
  SetPrefs(false, false);
  audio().ClearEvents();
  // No OnPrefsUpdate call follows here, so the reset itself has to bring the fresh preferences to
  // the audio control.
  GameState::ResetConfirmed();
  ASSERT_TRUE(Preferences::instance().music && Preferences::instance().sfx) << "the fresh preferences";
  EXPECT_TRUE(audio().IsEnabled("PlayerMusic"));
  EXPECT_EQ(Played("PlayerMusic"), std::vector<std::string>{"MusicMenu"}) << "the menu is on top";
  EXPECT_TRUE(AudioControl::sfxEnabled());
  AudioControl::PlayMissSfx();
  EXPECT_FALSE(Played("PlayerSfx").empty());
}

TEST_F(AudioControlTest, SoundsOffSilenceEveryEffectUntilSwitchedOnAgain) {
  SetPrefs(true, false);
  audio().ClearEvents();
  AudioControl::PlaySfx(AudioControl::instance()->sfxWin);
  AudioControl::PlayRandomPop();
  AudioControl::PlayHitSfx(1);
  AudioControl::PlayMissSfx();
  AudioControl::PlayHeartBeat();
  AudioControl::PlayTick();
  // Both players are checked because ticks are played on PlayerExtra, not on PlayerSfx.
  EXPECT_TRUE(Played("PlayerSfx").empty());
  EXPECT_TRUE(Played("PlayerExtra").empty());

  SetPrefs(true, true);
  AudioControl::PlayMissSfx();
  AudioControl::PlayTick();
  // Exactly one clip on each player: the calls made while the sounds were off are dropped, not
  // saved up for later.
  EXPECT_EQ(Played("PlayerSfx"), std::vector<std::string>{"Fail"});
  EXPECT_EQ(Played("PlayerExtra"), std::vector<std::string>{"Tick"});
  EXPECT_TRUE(audio().IsPlaying("PlayerMusic")) << "the effect switch leaves the music alone";
}

TEST_F(AudioControlTest, EachStreakPlaysItsCorrectSound) {
  // The streak picks the clip of the same number, held within 1 to 8: -3 and 0 give Correct1, 5
  // gives Correct5 and 12 gives Correct8.
  const std::pair<int, const char*> cases[] = {{-3, "Correct1"}, {0, "Correct1"}, {1, "Correct1"}, {2, "Correct2"},
                                               {5, "Correct5"},  {8, "Correct8"}, {12, "Correct8"}};
  for (const auto& [streak, clip] : cases) {
    audio().ClearEvents();
    AudioControl::PlayHitSfx(streak);
    EXPECT_EQ(Played("PlayerSfx"), std::vector<std::string>{clip}) << streak;
  }
}

TEST_F(AudioControlTest, ANewEffectCutsOffThePreviousOneButTicksAndHeartbeatsDoNot) {
  AudioControl::PlayRandomPop();
  ASSERT_TRUE(audio().IsPlaying("PlayerSfx"));
  // Drops the pop's own events, so that the loop below would catch even a stop sent to PlayerSfx
  // by the tick or the heartbeat.
  audio().ClearEvents();
  AudioControl::PlayTick();
  AudioControl::PlayHeartBeat();
  EXPECT_TRUE(audio().IsPlaying("PlayerSfx"));
  for (const engine::AudioEvent& e : audio().events()) EXPECT_NE(e.player, "PlayerSfx");

  AudioControl::PlayMissSfx();
  const std::vector<engine::AudioEvent>& events = audio().events();
  // The size is unsigned, so without this check size() - 2 would wrap round on a shorter list. The
  // tick's and heartbeat's events are still in front, which is why the checks count from the end:
  // the stop, then the new clip.
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[events.size() - 2].kind, Kind::Stop);
  EXPECT_EQ(events[events.size() - 2].player, "PlayerSfx");
  EXPECT_EQ(events.back().clip, "Fail");
  EXPECT_FALSE(events.back().loop);
}

TEST_F(AudioControlTest, ThePopsAreTheThreePopClipsAndAllTwelveEffectsAreThere) {
  AudioControl* control = AudioControl::instance();
  ASSERT_EQ(control->sfxPops.size(), 3u);
  ASSERT_EQ(control->sfxCorrects.size(), 8u);
  // Clip names count from 1 and the list from 0, so sfxPops[0] is Pop1.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(control->sfxPops[static_cast<size_t>(i)]->name(), "Pop" + std::to_string(i + 1));
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(control->sfxCorrects[static_cast<size_t>(i)]->name(), "Correct" + std::to_string(i + 1));
  }
  // These four and the eight corrects make the twelve; the pops are counted apart.
  for (const AudioControl::Clip& clip : {control->sfxFail, control->sfxWin, control->sfxHeartBeat, control->sfxTick}) {
    EXPECT_NE(clip, nullptr);
  }
  std::set<std::string> pops;
  // If the three pops are equally likely, the chance that 60 draws miss one of them is about 3 *
  // (2/3)^60, less than one in ten billion.
  for (int i = 0; i < 60; ++i) {
    audio().ClearEvents();
    AudioControl::PlayRandomPop();
    pops.insert(Played("PlayerSfx").at(0));
  }
  EXPECT_EQ(pops, (std::set<std::string>{"Pop1", "Pop2", "Pop3"}));
}

TEST_F(AudioControlTest, MissingClipsLeaveGapsThatPlayNothing) {
  engine::Resources::SetRoot(harness.dataFolder());  // a folder without sounds
  auto* control = engine::UiFactory::CreateObject("Bare", nullptr)->AddComponent<AudioControl>();
  control->Rebuild();
  // A missing clip stays as a null entry instead of shortening the list, so each remaining
  // position still stands for the same streak.
  EXPECT_EQ(control->sfxCorrects.size(), 8u);
  EXPECT_EQ(std::count(control->sfxCorrects.begin(), control->sfxCorrects.end(), nullptr), 8);
  audio().ClearEvents();
  AudioControl::PlaySfx(nullptr);
  EXPECT_TRUE(Played("PlayerSfx").empty());
}

}  // namespace
}  // namespace plateful::testing

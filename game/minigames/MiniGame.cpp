/*
 * Carries a play from its first action to its result. The start step notes the frame time, the
 * first play action sets the start of the duration, and each judged answer changes the streak,
 * sound, heart and bubble. The end of the play turns the accuracy into stars, brings statistics
 * and time challenge up to date, saves, and only then logs the outcome and shows the panel. A
 * replay shows the panel from the logged result instead of working it out again.
 */
#include "game/minigames/MiniGame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/io/Debug.h"
#include "engine/io/FieldVisitor.h"
#include "engine/io/Json.h"
#include "engine/io/JsonTextWriter.h"
#include "game/core/GameControl.h"
#include "game/localization/Language.h"
#include "game/log/LogPlayback.h"
#include "game/minigames/ResultPanel.h"
#include "game/screens/ScreenPrefabManager.h"
#include "game/state/GameState.h"
#include "game/state/MiniGameStats.h"
#include "game/widgets/AudioControl.h"
#include "game/widgets/Heart.h"

namespace plateful {

namespace {
constexpr float kAnswerSpeechSec = 3;
constexpr float kNoTimeout = -1;
// The least margin one decimal can show.
constexpr float kSmallestShownMargin = 0.1f;
}  // namespace

MiniGame::Result::Result(float accuracy_) : accuracy(accuracy_) {
  // Shares computed in single precision land a hair below some fifths (1 − 3/5 is 0.39999998);
  // the tolerance lifts those back. True shares of a play's few dozen items lie at least 0.04
  // below the next whole star, far beyond it.
  constexpr double kStarTolerance = 1e-4;
  // An accuracy of 0.75 gives 3.75 and so 3 stars; 0.39999998 gives just under 2, which the
  // tolerance lifts to 2; 0.1 gives 0.5, which floors to 0 and is raised to 1 below.
  const double stars = std::floor(static_cast<double>(accuracy_) * 5.0 + kStarTolerance);
  // Negated so that a NaN accuracy gives 1 star too; the cap only keeps absurd input in range.
  starCnt = !(stars >= 1) ? 1 : static_cast<int32_t>(std::min(stars, 1e6));
}

// The same names serve writing in OnDone and reading in HandlePlaybackEvent, so a renamed field no
// longer matches the logs already recorded.
void MiniGame::Result::Describe(engine::FieldVisitor& v) {
  v.Field("starCnt", starCnt);
  v.Field("accuracy", accuracy);
  v.Field("infoText", infoText);
}

bool MiniGame::OnItemDropped(Draggable&, DropZone*) { return false; }

MiniGameStats& MiniGame::gameStats() { return MiniGameStats::Get(TypeName()); }

ScreenStats& MiniGame::screenStats() { return gameStats(); }

float MiniGame::FrameTime() const {
  const engine::Scene* s = scene();
  return s ? static_cast<float>(s->time()) : 0.0f;
}

void MiniGame::Start() {
  Super::Start();
  startStepTime_ = FrameTime();
  AudioControl::StartMiniGameMusic();
  AudioControl::PlayRandomPop();
}

void MiniGame::BeginIfNotPlaying() {
  // A negative time marks a play that has not begun; 0 is a valid start. Later calls change
  // nothing, so the duration runs from the first action and "startPlaying" is logged once.
  if (startTime >= 0) return;
  startTime = FrameTime();
  AddLogEvent(evtStartPlaying);
}

void MiniGame::OnHit() {
  // Raised before the sound, which is thus given 1 for a first hit. Right, right, wrong, right
  // passes 1, 2 and, after the reset in OnMiss, 1 again.
  ++hitStreak_;
  AudioControl::PlayHitSfx(hitStreak_);
  Heart::SetState(Heart::State::Happy, kNoTimeout);
  SetSpeechBubbleText(GameControl::language().taskSuccess, kAnswerSpeechSec);
  AddLogEvent(evtOnHit);
}

void MiniGame::OnMiss() {
  hitStreak_ = 0;
  AudioControl::PlayMissSfx();
  Heart::SetState(Heart::State::Sad, kNoTimeout);
  SetSpeechBubbleText(GameControl::language().taskFail, kAnswerSpeechSec);
  AddLogEvent(evtOnMiss);
}

void MiniGame::OnHitOrMiss(bool hit) {
  if (hit) {
    OnHit();
  } else {
    OnMiss();
  }
}

// Only a play of five stars can touch the record. With the challenge unlocked and a record of 40
// s, a play of 35.5 s sets 35.5 and reports a margin of 4.5; one of 42 s leaves 40 and reports a
// distance of 2. With four stars or fewer the line merely says what is still needed.
std::string MiniGame::ApplyTimeChallenge(MiniGameStats& stats, int starCnt, float duration) {
  const Language& lang = GameControl::language();
  const float record = stats.TimeChallengeRecord();
  const std::string diff = Language::FormatFloat(std::abs(record - duration), true);
  if (starCnt >= 5) {
    if (!stats.TimeChallengeUnlocked()) {
      // The first five-star play unlocks the challenge whatever its time; the minimum keeps a
      // stored record that is already lower.
      stats.SetTimeChallengeRecord(std::min(record, duration));
      stats.SetTimeChallengeUnlocked(true);
      return lang.resultInfoTcUnlocked;
    }
    // An equal time is no new record and falls through to the distance line, with a difference of
    // 0.
    if (duration < record) {
      // The local copy still holds the old record after this call, and the margin below is
      // measured against it.
      stats.SetTimeChallengeRecord(duration);
      // A record beaten by a hair still says by how much: never "0 seconds faster".
      const std::string margin = Language::FormatFloat(std::max(record - duration, kSmallestShownMargin), true);
      return Language::Format(lang.resultInfoRecordBeatenBySecondsFmt, std::string_view(margin));
    }
    return Language::Format(lang.resultInfoSecondsFromRecordFmt, std::string_view(diff));
  }
  return stats.TimeChallengeUnlocked() ? lang.resultInfoNeed5ToBeatRecord : lang.resultInfoTryUnlockTc;
}

void MiniGame::OnDone(float accuracy) {
  Result result(accuracy);
  MiniGameStats& stats = gameStats();
  // Keeps the best result so far: a play of 2 stars after one of 4 leaves 4.
  stats.SetStarCnt(std::max(stats.StarCnt(), result.starCnt));
  stats.IncreasePlayCnt();
  Heart::SetState(result.starCnt < 3 ? Heart::State::Sad : Heart::State::Happy, kNoTimeout);

  const Language& lang = GameControl::language();
  std::string exclamation;
  // The star count is at least 1, so the subtraction cannot wrap; 5 stars read entry 4. An
  // accuracy above 1 can give more stars than the table has entries, hence the check.
  const auto index = static_cast<std::size_t>(result.starCnt - 1);
  if (index < lang.finalResultExclamations.size()) {
    exclamation = lang.finalResultExclamations[index];
  } else {
    engine::Debug::LogError("MiniGame: the language table has no finishing exclamation for " +
                            std::to_string(result.starCnt) + " stars");
  }
  SetSpeechBubbleText(exclamation + " " + lang.GetScreenTexts(TypeName()).speechBubbleOnFinish, kNoTimeout);

  float playStart = startTime;
  if (playStart < 0) {
    // Without a start the duration would be "now + 1" and could become a time-challenge record.
    playStart = startStepTime_ >= 0 ? startStepTime_ : FrameTime();
    engine::Debug::Log("MiniGame " + std::string(TypeName()) +
                       ": the play ends without having begun; its duration counts from the screen's start");
  }
  const float duration = FrameTime() - playStart;
  // Has to precede the save and the records below, so that the saved statistics hold the new
  // record and the logged result carries its info line.
  result.infoText = ApplyTimeChallenge(stats, result.starCnt, duration);

  if (AudioControl* audio = AudioControl::instance()) AudioControl::PlaySfx(audio->sfxWin);
  GameState::Save();

  std::string durationText;
  engine::JsonTextWriter::AppendFloat(durationText, duration);
  AddLogEvent(evtDone);
  AddLogEvent(evtDuration, durationText);
  AddLogEvent(evtGameStats, engine::Json::Write(stats));
  AddLogEvent(evtResult, engine::Json::Write(result));

  ResultPanel::Show(this, result);
}

ResultPanelContent MiniGame::GetResultPanelContent(const Result& result) {
  return Language::Format(GameControl::language().finalResultAccuracyFmt, result.accuracy * 100.0f);
}

void MiniGame::Close() {
  AddLogEvent(evtClose);
  ResultPanel::Hide();
  Heart::SetNeutral();
  GameState::Save();
  // The screen close pops the stack, hides the bubble and destroys this screen's object.
  ScreenBase::Close();
  AudioControl::StopMiniGameMusic();
}

void MiniGame::Restart() {
  AddLogEvent(evtRestart);
  // Copied while the screen still exists: Close destroys its object, and after it only this local
  // is used.
  const std::string typeName(TypeName());
  Close();
  ScreenPrefabManager::CreateInstance(typeName);
}

void MiniGame::PreparePlayback() {
  Super::PreparePlayback();
  for (int i = 0; i < gameObject()->childCount(); ++i) {
    engine::GameObject* child = gameObject()->GetChild(i);
    // Looks at direct children only, which is where ResultPanel::Show puts its panels.
    if (child->GetComponent<ResultPanel>()) Destroy(child);
  }
}

bool MiniGame::HandlePlaybackEvent(const LogEventBase& logEvent) {
  const auto* screenEvent = dynamic_cast<const ScreenBase::LogEvent*>(&logEvent);
  // Records of other classes are refused here, so a subclass with records of its own has to handle
  // them itself.
  if (!screenEvent) return false;
  if (screenEvent->eventName == LogEventBase::evtStart) {
    PreparePlayback();
    return true;
  }
  // When the replay wants no panels, the record goes on to the base class like any other.
  if (screenEvent->eventName == evtResult && LogPlayback::wantsResultPanel) {
    Result result;
    if (const engine::JsonReadResult read = engine::Json::Read(screenEvent->data, result); !read) {
      // Left unconsumed, so the player's note on records nobody replays covers it as well.
      engine::Debug::LogError("MiniGame " + std::string(TypeName()) + ": unreadable \"result\" record (" + read.error +
                              "): " + screenEvent->data);
      return false;
    }
    ResultPanel::Show(this, result);
    return true;
  }
  return Super::HandlePlaybackEvent(logEvent);
}

}  // namespace plateful

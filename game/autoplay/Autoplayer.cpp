/*
 * Drives the game from the start screen through the menu and the plays to an optional upload, one
 * decision at a time. Tick looks at the top screen and passes control to the handler for it, which
 * queues a gesture and usually a wait; the next decision comes when both have run out and starts
 * again from what is then on screen. The handlers therefore keep little state: the finished plays,
 * the current game with its strategy, and the upload step. Finish and Fail end the run by changing
 * the state, after which Tick does nothing more.
 */
#include "game/autoplay/Autoplayer.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/io/Debug.h"
#include "engine/io/JsonTextWriter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiSystem.h"
#include "game/autoplay/AutoplayFolder.h"
#include "game/core/GameControl.h"
#include "game/minigames/MiniGame.h"
#include "game/minigames/ResultPanel.h"
#include "game/screens/ButtonMiniGame.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/ScreenBase.h"
#include "game/screens/ScreenPrefabManager.h"
#include "game/screens/ScreenStack.h"
#include "game/screens/SettingsPanel.h"
#include "game/screens/TopCanvas.h"
#include "game/state/MiniGameStats.h"
#include "game/upload/DataUploader.h"
#include "game/widgets/LumoScroll.h"

namespace plateful {
namespace {

constexpr std::string_view kHomeButtonName = "ButtonHome";

// OnMenu takes a game whose type has no template here as not built yet.
bool HasScreenTemplate(std::string_view typeName) {
  const std::vector<ScreenBase*> templates = ScreenPrefabManager::screens();
  return std::any_of(templates.begin(), templates.end(), [&](ScreenBase* s) { return s->TypeName() == typeName; });
}

std::string FloatText(float value) {
  std::string text;
  engine::JsonTextWriter::AppendFloat(text, value);
  return text;
}

// The autoplayer's stream differs from the game's, which the caller seeds with the same number.
constexpr uint64_t kOwnStream = 0x5DEECE66Dull;

}  // namespace

std::string Autoplayer::Play::Line() const {
  return game + " stars=" + std::to_string(stars) + " accuracy=" + FloatText(accuracy) +
         " items=" + std::to_string(items) + " duration=" + FloatText(duration) +
         "s drops: right=" + std::to_string(tally.right) + " wrong=" + std::to_string(tally.wrong) +
         " out=" + std::to_string(tally.out);
}

// The options are moved into the member first, and the random stream is then seeded from that
// member, which relies on options_ being declared before random_. The clamps come before Mark, so
// the marker records the shares really used. An unknown game returns before Mark and leaves the
// folder untouched.
Autoplayer::Autoplayer(engine::UiSystem& ui, AutoplayOptions options)
    : ui_(ui), options_(std::move(options)), random_(options_.seed ^ kOwnStream), pointer_(ui) {
  engine::Random::Seed(options_.seed);
  options_.accuracy = std::clamp(options_.accuracy, 0.0f, 1.0f);
  // The cap of 0.9 keeps about a tenth of the drops for the zones even when more was asked for.
  options_.outShare = std::clamp(options_.outShare, 0.0f, 0.9f);
  const std::vector<std::string> names = GameControl::orderedMiniGameTypeNames();
  if (options_.game != AutoplayOptions::kAll && std::find(names.begin(), names.end(), options_.game) == names.end()) {
    Fail("unknown game '" + options_.game + "'");
    return;
  }
  // Before the first move, so that even a run cut short leaves its folder marked as the bot's.
  if (engine::Status marked = AutoplayFolder::Mark(options_); !marked) {
    Fail("cannot mark the data folder as autoplay's: " + marked.message());
  }
}

Autoplayer::State Autoplayer::Tick() {
  if (state_ != State::Running) return state_;
  // The count covers menus, waits and gestures as well as play, and starts again when a result is
  // recorded. With the default of 72000 frames, the tick numbered 72001 without a result fails the
  // run.
  if (++framesSincePlay_ > options_.maxFramesPerPlay) {
    ScreenBase* top = ScreenStack::top();
    Fail("no result after " + std::to_string(options_.maxFramesPerPlay) + " frames, stuck on " +
         (top ? top->name() : std::string("no screen")));
    return state_;
  }
  // A gesture under way blocks both the wait below and new decisions, so a wait set together with
  // a tap starts counting after the tap has been played out.
  if (pointer_.Advance()) return state_;
  if (waitFrames_ > 0) {
    --waitFrames_;
    return state_;
  }
  ScreenBase* top = ScreenStack::top();
  if (!top) return state_;  // the start-up has not opened the start screen yet
  if (auto* game = dynamic_cast<MiniGame*>(top)) {
    OnGame(*game);
  } else if (top->IsA("MenuMiniGame")) {
    OnMenu();
  } else if (top->IsA("StartScreen")) {
    OnStartScreen();
  } else {
    Fail("cannot go on from the screen " + top->name());
  }
  // What was just decided starts in this frame.
  pointer_.Advance();
  return state_;
}

void Autoplayer::OnStartScreen() {
  ScreenBase* start = ScreenStack::top();
  auto* button = start->GetComponentInChildren<engine::Button>();
  if (!button) {
    Fail("the start screen has no button");
    return;
  }
  // Should the start screen still show after the wait, the next decision taps again.
  pointer_.Tap(engine::PointerScript::PixelOf(ui_, button->gameObject()));
  Wait(kSettleFrames);
}

// Progress is read from the saved stats, not from this run's plays, so "all" picks up where the
// stats stand. With games A, B and C, A is returned until B is unlocked, then B until C is
// unlocked, then C until it has a star. A named game is returned until one play has been recorded.
std::string Autoplayer::NextGame() const {
  if (options_.game != AutoplayOptions::kAll) return plays_.empty() ? options_.game : std::string();
  const std::vector<std::string> names = GameControl::orderedMiniGameTypeNames();
  for (size_t i = 0; i < names.size(); ++i) {
    const bool last = i + 1 == names.size();
    // The last game has no successor to unlock, so its own stars decide, and names[i + 1] is read
    // just for the games before it.
    if (last ? MiniGameStats::Get(names[i]).StarCnt() == 0 : !MiniGameStats::Get(names[i + 1]).unlocked()) {
      return names[i];
    }
  }
  return {};
}

void Autoplayer::OnMenu() {
  const std::string name = NextGame();
  if (name.empty()) {
    if (options_.upload && uploadStep_ != UploadStep::Done) {
      OnUpload();
    } else {
      Finish({});
    }
    return;
  }
  if (!HasScreenTemplate(name)) {
    // Reaching an unbuilt game after at least one play is a normal end for "all"; with no play
    // done, or for a named game, it is a failure.
    if (options_.game == AutoplayOptions::kAll && !plays_.empty()) {
      // The games built so far are played: with --upload their data go out before stopping.
      if (options_.upload && uploadStep_ != UploadStep::Done) {
        OnUpload();
      } else {
        Finish(name + " is not built yet (no screen template): stopping here");
      }
    } else {
      Fail(name + " is not built yet (no screen template)");
    }
    return;
  }
  if (!MiniGameStats::Get(name).unlocked()) {
    Fail(name + " is locked: the games before it must be played first (--autoplay all)");
    return;
  }
  const auto playsOfGame = std::count_if(plays_.begin(), plays_.end(), [&](const Play& p) { return p.game == name; });
  // With the default limit of 40, the fortieth play still runs and the next return to the menu
  // fails. This stops a run whose accuracy is too low to unlock anything.
  if (playsOfGame >= options_.maxPlaysPerGame) {
    Fail(name + " did not unlock the next game in " + std::to_string(playsOfGame) + " plays");
    return;
  }
  ButtonMiniGame* button = nullptr;
  for (ButtonMiniGame* b : ScreenStack::top()->GetComponentsInChildren<ButtonMiniGame>()) {
    if (b->name() == name) button = b;
  }
  if (!button) {
    Fail("the menu has no button for " + name);
    return;
  }
  TapMenuButton(button->gameObject());
}

// Asks what a tap at this pixel would meet, so a button that is covered or scrolled out of reach
// does not count even though it has a position.
bool Autoplayer::IsUnderPointer(engine::GameObject* object, engine::Vector2 pixel) const {
  const engine::UiHit hit = engine::UiHitTest::Raycast(ui_.scene(), pixel);
  return hit && hit.object->IsChildOf(object);
}

// Makes one step per call: a tap on the button, or one push of the list. After a push the menu is
// still the top screen, so OnMenu comes back here once the wait is over and measures the button's
// position afresh.
bool Autoplayer::TapMenuButton(engine::GameObject* button) {
  const engine::Vector2 at = engine::PointerScript::PixelOf(ui_, button);
  if (IsUnderPointer(button, at)) {
    scrollAttempts_ = 0;
    pointer_.Tap(at);
    Wait(kSettleFrames);
    return true;
  }
  // Thirty pushes are allowed in a row; reaching the button sets the count back to zero.
  if (++scrollAttempts_ > kMaxScrollAttempts) {
    Fail("cannot scroll the menu to the button " + button->name());
    return false;
  }
  auto* scroll = ScreenStack::top()->GetComponentInChildren<LumoScroll>();
  engine::ScrollRect* rect = scroll ? scroll->scroll.get() : nullptr;
  if (!rect) {
    Fail("the menu's button " + button->name() + " is hidden and the menu has no scroll view");
    return false;
  }
  engine::GameObject* view = rect->viewport.get() ? rect->viewport.get() : rect->gameObject();
  const engine::Vector2 centre = engine::PointerScript::PixelOf(ui_, view);
  // Window pixels grow downwards: a button below the view's centre needs the list pushed up.
  const bool below = at.y > centre.y;
  engine::Button* push = below ? scroll->btnDn.get() : scroll->btnUp.get();
  // The list's own push button is used when a tap would really reach it; otherwise the list is
  // dragged from the centre of the view. With the centre at y 500 and the button at 900, the drag
  // goes up to 200.
  if (push && push->gameObject()->activeInHierarchy() &&
      IsUnderPointer(push->gameObject(), engine::PointerScript::PixelOf(ui_, push->gameObject()))) {
    pointer_.Tap(engine::PointerScript::PixelOf(ui_, push->gameObject()));
  } else {
    pointer_.Drag(centre, centre + engine::Vector2{0, below ? -300.0f : 300.0f}, 20);
  }
  Wait(kScrollSettleFrames);
  return true;
}

void Autoplayer::OnGame(MiniGame& game) {
  // A game screen seen for the first time gets its own strategy, and with it a fresh tally. The
  // first move waits for the next tick. When no strategy exists, Fail stops Tick, so the null
  // pointer is not used below.
  if (game_.get() != &game) {
    game_ = &game;
    resultRecorded_ = false;
    strategy_ = AutoplayStrategy::Create(game, options_, random_);
    if (!strategy_) Fail("there is no autoplay for " + std::string(game.TypeName()) + " yet");
    return;
  }
  ResultPanel* panel = game.GetComponentInChildren<ResultPanel>();
  engine::GameObject* home = panel ? panel->gameObject()->FindDescendant(kHomeButtonName) : nullptr;
  // The home button is the sign that the result is showing; until it exists the strategy goes on
  // playing.
  if (!home) {
    strategy_->Act(game, pointer_, ui_);
    return;
  }
  // The panel stays up for several ticks, so the flag keeps one play from being recorded twice.
  if (!resultRecorded_) {
    Play play;
    play.game = std::string(game.TypeName());
    play.accuracy = strategy_->Accuracy(game);
    // The stars are worked out from the strategy's accuracy, not read from the panel.
    play.stars = MiniGame::Result(play.accuracy).starCnt;
    play.items = strategy_->ItemCount(game);
    play.duration = game.isPlaying() ? static_cast<float>(ui_.scene().time()) - game.startTimeSec() : 0.0f;
    play.tally = strategy_->tally();
    plays_.push_back(play);
    engine::Debug::Log("Autoplay: " + play.Line());
    if (onPlay) onPlay(play);
    resultRecorded_ = true;
    // The next play gets a full frame budget, which also has to cover the way there through the
    // menu.
    framesSincePlay_ = 0;
    return;
  }
  if (panel->layoutItr > 0) return;  // the panel is still laying itself out
  pointer_.Tap(engine::PointerScript::PixelOf(ui_, home));
  Wait(kSettleFrames);
}

// OnMenu calls this again for each step. The step is advanced before the tap, and the wait after
// the tap gives the next panel time to appear before it is looked for.
void Autoplayer::OnUpload() {
  auto tap = [this](engine::GameObject* object) {
    pointer_.Tap(engine::PointerScript::PixelOf(ui_, object));
    Wait(kSettleFrames);
  };
  switch (uploadStep_) {
    case UploadStep::OpenSettings: {
      TopCanvas* top = TopCanvas::instance();
      engine::Button* settings = top ? top->btnSettings.get() : nullptr;
      if (!settings || !settings->gameObject()->activeInHierarchy()) {
        Fail("the top bar shows no settings button");
        return;
      }
      uploadStep_ = UploadStep::TapUpload;
      // A panel that is already open is used as it stands, without a tap on the settings button.
      if (!SettingsPanel::isShown()) tap(settings->gameObject());
      return;
    }
    case UploadStep::TapUpload: {
      SettingsPanel* panel = SettingsPanel::instance();
      engine::Button* upload = panel ? panel->btnUpload.get() : nullptr;
      if (!upload || !upload->gameObject()->activeInHierarchy()) {
        Fail("the settings panel shows no upload button");
        return;
      }
      uploadStep_ = UploadStep::Confirm;
      tap(upload->gameObject());
      return;
    }
    case UploadStep::Confirm: {
      // The last open panel must be the confirm dialog; any other panel there fails the run
      // instead of being tapped.
      const std::vector<ModalFullScreenPanel*> open = ModalFullScreenPanel::instances();
      auto* question = open.empty() ? nullptr : dynamic_cast<ConfirmDialog*>(open.back());
      if (!question || !question->btnOk) {
        Fail("the upload button asked nothing");
        return;
      }
      uploadStep_ = UploadStep::Waiting;
      tap(question->btnOk->gameObject());
      return;
    }
    case UploadStep::Waiting: {
      DataUploader* uploader = ui_.scene().FindObjectOfType<DataUploader>(true);
      ConfirmDialog* dialog = uploader ? uploader->dialog.get() : nullptr;
      if (!dialog) {
        Fail("the upload did not start");
        return;
      }
      // The packing and the request run in real time on their own threads: the frames only
      // wait for them, and the play's frame budget does not run out meanwhile.
      framesSincePlay_ = 0;
      // An active OK button is taken as the sign that the upload has ended, well or badly.
      if (!dialog->btnOk || !dialog->btnOk->gameObject()->activeInHierarchy()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return;
      }
      uploadText_ = dialog->infoText ? dialog->infoText->text() : std::string();
      // A failed upload does not fail the run: it still ends as Finished, and the caller has to
      // ask uploadSucceeded. Text and outcome are read before the tap that dismisses the dialog.
      uploadSucceeded_ = uploader->succeeded();
      engine::Debug::Log("Autoplay: the upload ended with: " + uploadText_);
      uploadStep_ = UploadStep::Done;
      tap(dialog->btnOk->gameObject());
      return;
    }
    case UploadStep::Done:
      return;
  }
}

void Autoplayer::Finish(std::string message) {
  state_ = State::Finished;
  message_ = std::move(message);
}

// This records the failure but does not leave the calling handler, so callers return by
// themselves. A later call would replace the message.
void Autoplayer::Fail(std::string message) {
  state_ = State::Failed;
  message_ = std::move(message);
  engine::Debug::LogError("Autoplay: " + message_);
}

}  // namespace plateful

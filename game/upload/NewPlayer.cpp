/*
 * Closes one player's session, packs the data and, if that worked, begins the next player. Ask
 * confirms and makes the object; Start clears the screens, saves and launches the packing; Update
 * polls the future, and OnPacked switches the player. Until then the old id stays in force, and
 * both OnPacked and an early OnDestroy give the start screen back.
 */
#include "game/upload/NewPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/io/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameControl.h"
#include "game/localization/Language.h"
#include "game/log/LogManager.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/ScreenBase.h"
#include "game/screens/ScreenStack.h"
#include "game/state/GameState.h"
#include "game/upload/DataUploader.h"

namespace plateful {

void NewPlayer::Ask() {
  if (DataUploader::isBusy()) {
    ConfirmDialog::Show(GameControl::language().uploadBusy, nullptr);
    return;
  }
  ConfirmDialog::Show(Language::Format(kQuestion, GameState::GetPlayerId()), [](bool ok) {
    if (ok) engine::GameObject::Create("NewPlayer")->AddComponent<NewPlayer>();
  });
}

void NewPlayer::Start() {
  Super::Start();
  // Kept because GetPlayerId answers with the new id once StartNewPlayer has run, and the closing
  // text names both.
  oldPlayerId = GameState::GetPlayerId();
  engine::Ref<engine::GameObject> self(gameObject());
  dialog = ConfirmDialog::Show(Language::Format(kPacking, oldPlayerId), [self](bool) {
    if (engine::GameObject* object = self.get()) engine::Object::Destroy(object);
  });
  ConfirmDialog* d = dialog.get();
  // No screen has been closed and nothing packed yet, so leaving here needs no undoing.
  if (!d) {
    engine::Debug::LogError("NewPlayer: no dialog to show it in; the player stays " + oldPlayerId);
    engine::Object::Destroy(gameObject());
    return;
  }
  for (engine::Ref<engine::Button>* button : {&d->btnOk, &d->btnCancel}) {
    if (engine::Button* b = button->get()) b->gameObject()->SetActive(false);
  }
  // The old child's screens close (their logs end and the state is saved), the start screen
  // waits switched off, and every log still open ends: the archive holds the child's files whole.
  ScreenStack::Clear();
  bottom_ = ScreenStack::top();
  if (ScreenBase* bottom = bottom_.get()) bottom->gameObject()->SetActive(false);
  GameState::Save();
  // Has to come before PackJob, which lists the logs still in use as ones to keep.
  LogManager::EndFilesInUse();
  engine::Debug::Log("NewPlayer: packing the data of player " + oldPlayerId);
  packing_ = UploadPacker::PackAfterWrites(DataUploader::PackJob());
}

void NewPlayer::Update() {
  Super::Update();
  if (packing_ && packing_->wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    const UploadPacker::Outcome packing = packing_->get();
    packing_.reset();
    OnPacked(packing);
  }
}

void NewPlayer::OnPacked(const UploadPacker::Outcome& packing) {
  DataUploader::LogAll(packing.messages);
  std::string text;
  if (packing.failure) {
    engine::Debug::LogError("NewPlayer: packing failed, the player stays " + oldPlayerId + ": " + *packing.failure);
    text = Language::Format(kFailed, oldPlayerId) + *packing.failure;
  } else {
    GameState::StartNewPlayer();
    succeeded_ = true;
    text = Language::Format(kDone, GameState::GetPlayerId()) + "\n" + Language::Format(kOldDataWaits, oldPlayerId);
  }
  // Called after StartNewPlayer; the other way round, the start records would be logged while the
  // old player is still in force.
  ReturnToStartScreen();
  if (ConfirmDialog* d = dialog.get()) d->ShowOutcome(text);
}

void NewPlayer::ReturnToStartScreen() {
  ScreenBase* bottom = bottom_.get();
  // Cleared so that a second call does nothing.
  bottom_ = nullptr;
  if (!bottom) return;
  bottom->gameObject()->SetActive(true);
  bottom->LogStartRecords();
}

void NewPlayer::OnDestroy() {
  // Set only from Start until the outcome is taken; after that OnPacked has already brought the
  // start screen back.
  if (packing_) {
    engine::Debug::Log("NewPlayer: closed before the packing ended; the player stays " + oldPlayerId);
    packing_.reset();
    ReturnToStartScreen();
  }
  Super::OnDestroy();
}

}  // namespace plateful

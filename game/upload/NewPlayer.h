#pragma once
// A new child on a shared device, from the test menu's "New player": after a confirmation, every
// screen above the start screen is closed and every log file ended, the data folder is packed
// into the upload folder exactly as an upload packs it (so the old child's data goes out with
// the next upload, under the old id), and only then a fresh game state with a new id begins.
// When the packing fails, or the dialog is closed before it ends, the player stays: the old
// child's logs are in the data folder or, packed whole, in the upload folder.
// Runs as an object "NewPlayer" with a progress dialog, like the DataUploader; closing the
// dialog destroys it.

#include <future>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/upload/UploadPacker.h"

namespace plateful {

class ConfirmDialog;
class ScreenBase;

class NewPlayer : public engine::Component {
  PLATEFUL_COMPONENT(NewPlayer, engine::Component)

 public:
  // "#" is the current player id.
  static constexpr const char* kQuestion =
      "Start a new player?\nThe data of player # is packed for the next upload; then the game starts afresh "
      "with a new id.";
  static constexpr const char* kPacking = "Packing the data of player #";
  static constexpr const char* kDone = "New player: #";
  static constexpr const char* kOldDataWaits = "The data of player # waits for the next upload.";
  static constexpr const char* kFailed = "The data of player # could not be packed, so player # stays.\n";

  engine::Ref<ConfirmDialog> dialog;
  std::string oldPlayerId;

  // The entry's action: asks, then makes the object that does the work. Refused while an upload
  // runs (the two would pack the same folder).
  static void Ask();

  // The new player has begun (known once the dialog shows its OK button).
  bool succeeded() const { return succeeded_; }

  void VisitRefs(engine::RefVisitor& v) {
    v(dialog);
    v(bottom_);
  }

 protected:
  // Once, in the frame after the object was made: the dialog, the screens closed, the packing.
  void Start() override;
  // Every frame: takes the packing's end when it has come.
  void Update() override;
  // The dialog closed before the packing ended (the back key): the player stays and the start
  // screen comes back. Waits for the packing, as an abandoned upload does.
  void OnDestroy() override;

 private:
  void OnPacked(const UploadPacker::Outcome& packing);
  // The start screen on again, in the state now in force, its log a new file.
  void ReturnToStartScreen();

  bool succeeded_ = false;
  engine::Ref<ScreenBase> bottom_;
  std::shared_ptr<std::future<UploadPacker::Outcome>> packing_;
};

}  // namespace plateful

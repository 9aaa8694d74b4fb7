#pragma once
// Sends what the game recorded to the study's collection server. The settings panel's upload
// button asks first (UploadData); on OK an object "DataUploader" carrying this component is
// made, and the upload runs by itself:
//  1. a dialog "Zipping" without buttons;
//  2. packing, on a background thread: the whole data folder into
//     "<persistent folder>/upload<player id>/<player id>_<millis>.zip", then every log not in use
//     is deleted — but only one that the archive, closed and read back, holds whole;
//  3. posting every archive in the upload folder, oldest first, then those of players before
//     (each under its own player's id; see NewPlayer), one after the other
//     ("Uploading 0/3", "Uploading 1/3", ...), each through an UploadRequest on its own thread;
//     a failed request is repeated once without a word, and an archive is deleted only when the
//     server answered that it stored it;
//  4. the last answer's "msg" (or uploadError) with an OK button; closing the dialog in any way
//     destroys the uploader, abandoning what was still running.
// Archives that were not sent stay in the upload folder for the next upload.

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/io/Serializable.h"
#include "game/upload/UploadPacker.h"

namespace engine {
class GameObject;
}

namespace plateful {

class ConfirmDialog;
class UploadRequest;

class DataUploader : public engine::Component {
  PLATEFUL_COMPONENT(DataUploader, engine::Component)

 public:
  // The server's answer.
  struct UploadResult : engine::Serializable {
    bool success = false;
    std::string msg;
    void Describe(engine::FieldVisitor& v) override;
  };

  static constexpr const char* kUploadScript = "upload.php";
  static constexpr const char* kZipping = "Zipping";

  // Developer switch: post to the local test server (settings.json's useLocalServer does the
  // same). Nothing in the program sets it.
  static inline bool useLocalServer = false;
  // How long a request may move no byte before it fails (tests make it short). libcurl averages
  // the speed over a few seconds, so a stall is noticed about five seconds after this.
  static constexpr long kDefaultStallTimeoutSeconds = 60;
  static inline long stallTimeoutSeconds = kDefaultStallTimeoutSeconds;

  bool retriedOnce = false;
  std::string fileToUpload;
  engine::Ref<ConfirmDialog> dialog;
  std::string uploadProgressText;
  int32_t initialZipCntInUpload = 0;

  DataUploader();
  DataUploader(const DataUploader& other);
  ~DataUploader() override;

  // True while an uploader exists, switched on or not.
  static bool isBusy();
  // Not busy, and the mini-game menu is on top of the screen stack.
  static bool canUpload();
  // The upload button's action: asks, or says why not.
  static void UploadData();
  // "<persistent folder>/upload<player id>/", made when missing.
  static std::string UploadFolder();
  // The packing of the data folder into a new archive of the current player, as every upload
  // (and a new player, NewPlayer) does it: the logs in use are kept.
  static UploadPacker::Job PackJob();
  // Every archive waiting to be sent: the current player's, then those that players before left
  // in their own upload folders (NewPlayer), folder by folder in name order.
  static std::vector<std::string> WaitingArchives();
  // The player an archive belongs to: the id in its folder's name "upload<id>"; empty when the
  // folder is not an upload folder.
  static std::string ArchiveOwner(const std::string& archive);
  // The base URL posts go to, from the settings.
  static std::string BaseUrl();

  // Messages from the packing, written to the debug log on the frame thread ("Deleting:..." as
  // errors).
  static void LogAll(const std::vector<std::string>& messages);

  // Every archive was stored by the server (known once the dialog shows its OK button).
  bool succeeded() const { return succeeded_; }

  void VisitRefs(engine::RefVisitor& v) { v(dialog); }

 protected:
  // Once, in the frame after the object was made: opens the progress dialog and starts packing.
  void Start() override;
  // Every frame: takes the packing's or the request's end when it has come.
  void Update() override;

 private:
  void ZipAndUpload();
  void OnPacked(const UploadPacker::Outcome& packing);
  bool UploadNext();
  void PostArchive();
  void OnPosted();
  void OnDone(const std::string& resultMsg);
  static void TryDelete(const std::string& file);

  std::string uploadFolder_;
  bool succeeded_ = false;
  std::shared_ptr<std::future<UploadPacker::Outcome>> packing_;
  int64_t packingFrame_ = 0;  // the frame the packing started in
  std::shared_ptr<UploadRequest> request_;
};

}  // namespace plateful

/*
 * Packs the recorded data and posts the waiting archives one at a time, driven by polling in the
 * frame loop. Start opens the dialog and launches the packing; Update passes its outcome to
 * OnPacked, which starts the first post, and later hands each finished request to OnPosted. The
 * upload folders on disk are the queue: UploadNext lists them afresh and takes the first file, so
 * deleting a stored archive is what moves the run on.
 */
#include "game/upload/DataUploader.h"

#include <filesystem>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Debug.h"
#include "engine/io/FieldVisitor.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/BuildUtils.h"
#include "game/core/GameControl.h"
#include "game/core/Paths.h"
#include "game/core/Settings.h"
#include "game/core/Utils.h"
#include "game/localization/Language.h"
#include "game/log/LogManager.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/MenuMiniGame.h"
#include "game/state/GameState.h"
#include "game/state/PlayerIdFormat.h"
#include "game/upload/UploadRequest.h"

namespace plateful {
namespace {

// Raised by both constructors and lowered by the destructor; a copy has to count too, or its
// destruction would lower the number once too often.
int liveUploaders = 0;

void ShowButton(engine::Ref<engine::Button>& button, bool show) {
  if (engine::Button* b = button.get()) b->gameObject()->SetActive(show);
}

}  // namespace

void DataUploader::UploadResult::Describe(engine::FieldVisitor& v) {
  v.Field("success", success);
  v.Field("msg", msg);
}

DataUploader::DataUploader() { ++liveUploaders; }
DataUploader::DataUploader(const DataUploader& other) : Component(other) { ++liveUploaders; }
DataUploader::~DataUploader() { --liveUploaders; }

bool DataUploader::isBusy() { return liveUploaders > 0; }

bool DataUploader::canUpload() { return !isBusy() && MenuMiniGame::isOnTop(); }

void DataUploader::UploadData() {
  const Language& language = GameControl::language();
  if (isBusy()) {
    ConfirmDialog::Show(language.uploadBusy, [](bool) {});
  } else if (canUpload()) {
    ConfirmDialog::Show(language.uploadConfirm, [](bool ok) {
      if (ok) engine::GameObject::Create("DataUploader")->AddComponent<DataUploader>();
    });
  } else {
    ConfirmDialog::Show(language.uploadFromGameMenuOnly, [](bool) {});
  }
}

std::string DataUploader::UploadFolder() {
  std::string folder = engine::DataFolder::Root().generic_string();
  // With the root "/data" and the player id "7" the result is "/data/upload7/". A folder that
  // cannot be made is logged, and its path is still returned.
  if (folder.empty() || folder.back() != '/') folder += '/';
  folder += "upload" + GameState::GetPlayerId() + "/";
  if (engine::Status made = engine::Files::CreateFolders(folder); !made) engine::Debug::LogError(made.message());
  return folder;
}

std::string DataUploader::BaseUrl() {
  const Settings& settings = Settings::Get();
  return useLocalServer ? settings.localServerUrl : settings.uploadBaseUrl();
}

void DataUploader::Start() {
  Super::Start();
  // The callback holds a Ref, not a plain pointer, because the dialog may close after this object
  // has gone.
  engine::Ref<engine::GameObject> self(gameObject());
  dialog = ConfirmDialog::Show(kZipping, [self](bool) {
    if (engine::GameObject* object = self.get()) engine::Object::Destroy(object);
  });
  ConfirmDialog* d = dialog.get();
  if (!d) {
    // Without its dialog nothing could ever end the uploader (ConfirmDialog logged why).
    engine::Debug::LogError("Upload: no dialog to show the upload in; nothing is sent");
    engine::Object::Destroy(gameObject());
    return;
  }
  ShowButton(d->btnCancel, false);
  ShowButton(d->btnOk, false);
  ZipAndUpload();
}

UploadPacker::Job DataUploader::PackJob() {
  const std::string folder = UploadFolder();
  UploadPacker::Job job;
  job.archive = folder + GameState::GetPlayerId() + "_" + std::to_string(Utils::currentTimeMillis()) + ".zip";
  job.dataFolder = Paths::persistentData();
  job.logFolder = Paths::log();
  for (const std::optional<std::string>& file : LogManager::GetFilesInUse()) {
    if (file) job.logsInUse.push_back(UploadPacker::NormalPath(*file));
  }
  return job;
}

void DataUploader::ZipAndUpload() {
  uploadFolder_ = UploadFolder();
  // The disk work runs off the frame thread, after the writes queued so far.
  packing_ = UploadPacker::PackAfterWrites(PackJob());
  packingFrame_ = scene() ? scene()->frameCount() : 0;
}

void DataUploader::Update() {
  Super::Update();
  // "Zipping" shows for at least one frame, however quick the packing: what the dialog says
  // then does not depend on how busy the machine is.
  const bool packingShown = !scene() || scene()->frameCount() > packingFrame_;
  // A wait of zero seconds only asks and does not hold up the frame. With the packing started in
  // frame 100, its outcome is taken in frame 101 at the earliest.
  if (packing_ && packingShown && packing_->wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    // get() leaves the future without a state, so it is dropped before OnPacked runs; polling it
    // again would be undefined.
    const UploadPacker::Outcome packing = packing_->get();
    packing_.reset();
    OnPacked(packing);
  }
  if (request_ && request_->done()) OnPosted();
}

void DataUploader::LogAll(const std::vector<std::string>& messages) {
  for (const std::string& m : messages) {
    if (m.rfind("Deleting:", 0) == 0) {
      engine::Debug::LogError(m);
    } else {
      engine::Debug::Log(m);
    }
  }
}

void DataUploader::OnPacked(const UploadPacker::Outcome& packing) {
  LogAll(packing.messages);
  if (packing.failure) {
    OnDone(GameControl::language().uploadError + "\n" + *packing.failure);
    return;
  }
  // Counted once, with the new archive in place, so that leftovers of earlier uploads are included
  // and the total stays fixed while the folders empty.
  initialZipCntInUpload = static_cast<int32_t>(WaitingArchives().size());
  if (!UploadNext()) OnDone(GameControl::language().uploadError + "\nThe archive is gone from " + uploadFolder_);
}

std::vector<std::string> DataUploader::WaitingArchives() {
  std::vector<std::string> files = engine::Files::ListFiles(UploadFolder());
  const std::string current = GameState::GetPlayerId();
  for (const std::string& folder : engine::Files::ListFolders(engine::DataFolder::Root())) {
    // ArchiveOwner looks only at the parent folder's name, so "x.zip" need not exist. The current
    // player's folder is skipped because its files already stand first in the list.
    const std::string owner = ArchiveOwner(folder + "/x.zip");
    if (owner.empty() || owner == current) continue;
    for (std::string& file : engine::Files::ListFiles(folder)) files.push_back(std::move(file));
  }
  return files;
}

std::string DataUploader::ArchiveOwner(const std::string& archive) {
  const std::string folder = std::filesystem::path(archive).parent_path().filename().string();
  constexpr std::string_view kPrefix = "upload";
  if (!folder.starts_with(kPrefix)) return {};
  const std::string id = folder.substr(kPrefix.size());
  // For "/data/upload7/a.zip" the folder is "upload7" and the owner "7"; an id that fails IsSafe
  // counts as no owner.
  return PlayerIdFormat::IsSafe(id) ? id : std::string();
}

bool DataUploader::UploadNext() {
  const std::vector<std::string> files = WaitingArchives();
  if (files.empty()) return false;
  // The first number is of archives already gone: with 3 at the start and 2 left it reads
  // "Uploading 1/3". A repeat that finds the same files shows the same text.
  uploadProgressText = "Uploading " + std::to_string(initialZipCntInUpload - static_cast<int32_t>(files.size())) + "/" +
                       std::to_string(initialZipCntInUpload);
  fileToUpload = files.front();
  PostArchive();
  return true;
}

void DataUploader::PostArchive() {
  if (ConfirmDialog* d = dialog.get()) {
    if (engine::Text* t = d->infoText.get()) t->SetText(uploadProgressText);
  }
  const std::string base = BaseUrl();
  if (base.empty()) {
    engine::Debug::LogError(std::string("Upload: no collection server is set (productionServerUrl in ") +
                            Settings::kFileName + ")");
    OnDone(GameControl::language().uploadError);
    return;
  }
  UploadRequest::Form form;
  form.url = base + kUploadScript;
  // An archive of a player before (NewPlayer) goes out under that player's id, with the game
  // state packed in it.
  const std::string owner = ArchiveOwner(fileToUpload);
  form.playerId = owner.empty() ? GameState::GetPlayerId() : owner;
  // The live game state written below is the current player's, so for another owner this flag
  // points to the one in the archive.
  form.gamestateFromArchive = form.playerId != GameState::GetPlayerId();
  BuildUtils* build = BuildUtils::instance();
  form.buildVersion = build ? build->buildVersion() : std::string();
  form.gamestate = engine::Json::Write(GameState::instance());
  form.archivePath = fileToUpload;
  form.caFile = Settings::Get().caFile;
  form.stallSeconds = stallTimeoutSeconds;
  request_ = std::make_shared<UploadRequest>(std::move(form));
}

void DataUploader::OnPosted() {
  const UploadRequest::Outcome outcome = request_->outcome();
  request_.reset();  // the request is released before the next one starts
  if (outcome.succeeded) {
    engine::Debug::Log("Form upload complete!");
    UploadResult result;
    const engine::JsonReadResult read = engine::Json::Read(outcome.body, result);
    // An answer that cannot be parsed is shown as it came, without a repeat, and the archive stays
    // where it is.
    if (!read) {
      engine::Debug::Log("Upload: the answer is not the server's JSON: " + read.error);
      OnDone(outcome.body);
      return;
    }
    // Each archive has its own single repeat: a readable answer to one restores it for the next.
    retriedOnce = false;
    if (result.success) {
      // Must come before UploadNext, which would otherwise find this archive at the front again
      // and send it twice.
      TryDelete(fileToUpload);
      if (UploadNext()) return;
      succeeded_ = true;
    }
    // Reached by the last stored archive and by a refusal alike; a refusal ends the run and leaves
    // this archive and those behind it for later.
    OnDone(result.msg);
    return;
  }
  engine::Debug::Log("Upload: " + outcome.failureKind + " failure: " + outcome.error);
  if (!retriedOnce) {
    retriedOnce = true;
    // The failed archive was not deleted, so the fresh list normally has it in front again, and
    // this sends it a second time.
    if (UploadNext()) return;
  }
  OnDone(GameControl::language().uploadError);
}

void DataUploader::OnDone(const std::string& resultMsg) {
  engine::Debug::Log(resultMsg);
  // The uploader lives on until the dialog is closed, so isBusy stays true while the outcome is
  // being read.
  if (ConfirmDialog* d = dialog.get()) d->ShowOutcome(resultMsg);
}

void DataUploader::TryDelete(const std::string& file) {
  if (engine::Status deleted = engine::Files::Delete(file); !deleted) {
    engine::Debug::LogError("Deleting:" + deleted.message());
  }
}

}  // namespace plateful

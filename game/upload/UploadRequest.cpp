#include "game/upload/UploadRequest.h"

#include <curl/curl.h>

#include <mutex>
#include <optional>
#include <thread>

#include "game/upload/UploadArchive.h"

namespace plateful {
namespace {

// An answer longer than this is not the collector's JSON; the rest is dropped.
constexpr size_t kMaxBody = 1024 * 1024;

size_t KeepBody(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<std::string*>(user);
  const size_t length = size * count;
  if (body->size() < kMaxBody) body->append(data, std::min(length, kMaxBody - body->size()));
  return length;
}

int CheckCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

void AddText(curl_mime* mime, const char* name, const std::string& value) {
  curl_mimepart* part = curl_mime_addpart(mime);
  curl_mime_name(part, name);
  curl_mime_data(part, value.data(), value.size());
}

std::string FailureKind(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
      return "connection";
    case CURLE_OPERATION_TIMEDOUT:
      return "time-out";
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
      return "certificate";
    case CURLE_READ_ERROR:
      return "reading the archive";
    case CURLE_ABORTED_BY_CALLBACK:
      return "cancelled";
    default:
      return "protocol";
  }
}

}  // namespace

UploadRequest::UploadRequest(Form form) : shared_(std::make_shared<Shared>()) {
  shared_->form = std::move(form);
  // Not thread-safe itself: done once, here on the frame thread, before any request's thread.
  static std::once_flag curlReady;
  std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  std::thread([shared = shared_] { Run(*shared); }).detach();
}

UploadRequest::~UploadRequest() { shared_->cancel = true; }

bool UploadRequest::done() const { return shared_->done.load(std::memory_order_acquire); }

void UploadRequest::Run(Shared& shared) {
  const Form& form = shared.form;
  Outcome out;
  CURL* curl = curl_easy_init();
  curl_mime* mime = curl ? curl_mime_init(curl) : nullptr;
  if (!curl || !mime) {
    out.failureKind = "setup";
    out.error = "libcurl could not be set up";
  } else {
    AddText(mime, "playerId", form.playerId);
    AddText(mime, "buildVersion", form.buildVersion);
    AddText(mime, "gamestate",
            form.gamestateFromArchive ? UploadArchive::PackedGamestate(form.archivePath) : form.gamestate);
    curl_mimepart* file = curl_mime_addpart(mime);
    curl_mime_filedata(file, form.archivePath.c_str());
    curl_mime_filename(file, "dataFile");  // after filedata, which sets the file's own name
    curl_mime_type(file, "application/octet-stream");

    char error[CURL_ERROR_SIZE] = "";
    // A large body would otherwise wait a second for a "100 Continue" first.
    curl_slist* headers = curl_slist_append(nullptr, "Expect:");
    curl_easy_setopt(curl, CURLOPT_URL, form.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, form.stallSeconds);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, KeepBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &out.body);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckCancel);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &shared.cancel);
    if (!form.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, form.caFile.c_str());
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.status);
    if (code != CURLE_OK) {
      // Low-speed aborts are reported as time-outs too.
      out.failureKind = FailureKind(code);
      out.error = error[0] ? error : curl_easy_strerror(code);
    } else if (out.status < 200 || out.status > 299) {
      out.failureKind = "HTTP status";
      out.error = "the server answered with the status " + std::to_string(out.status);
    } else {
      out.succeeded = true;
    }
    curl_slist_free_all(headers);
  }
  if (mime) curl_mime_free(mime);
  if (curl) curl_easy_cleanup(curl);
  shared.outcome = std::move(out);
  shared.done.store(true, std::memory_order_release);
}

}  // namespace plateful

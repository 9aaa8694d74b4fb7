/*
 * Sends the form as one blocking libcurl transfer on a detached thread. The constructor stores the
 * form in the shared block and starts Run, which builds the parts, performs the transfer and sorts
 * the result into an outcome. The two sides meet only in that block: the destructor raises
 * `cancel`, which the progress callback polls, and Run raises `done` as its last step, after which
 * the outcome no longer changes.
 */
#include "game/upload/UploadRequest.h"

#include <optional>
#include <thread>

#include "game/upload/CurlLibrary.h"
#include "game/upload/UploadArchive.h"

namespace plateful {
namespace {

// An answer longer than this is not the collector's JSON; the rest is dropped.
constexpr size_t kMaxBody = 1024 * 1024;

// Reports the full length even when it drops bytes, because libcurl takes a smaller count for a
// write error and aborts. With 1048000 bytes kept and 1000 arriving, 576 are appended and 1000
// returned.
size_t KeepBody(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<std::string*>(user);
  const size_t length = size * count;
  if (body->size() < kMaxBody) body->append(data, std::min(length, kMaxBody - body->size()));
  return length;
}

// A non-zero answer makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK.
int CheckCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

// curl_mime_data copies the bytes, so `value` may be a temporary, as the packed game state is.
void AddText(const CurlLibrary& curl, curl_mime* mime, const char* name, const std::string& value) {
  curl_mimepart* part = curl.mime_addpart(mime);
  curl.mime_name(part, name);
  curl.mime_data(part, value.data(), value.size());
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
  // libcurl is opened (from disk) by the request's thread, not here on the frame thread.
  std::thread([shared = shared_] { Run(*shared); }).detach();
}

UploadRequest::~UploadRequest() { shared_->cancel = true; }

// The acquire pairs with the release store at the end of Run: whoever sees true here also sees the
// finished outcome.
bool UploadRequest::done() const { return shared_->done.load(std::memory_order_acquire); }

void UploadRequest::Run(Shared& shared) {
  const Form& form = shared.form;
  Outcome out;
  std::string unavailable;
  const CurlLibrary* lib = CurlLibrary::Get(unavailable);
  // Each step needs the one before, so a failure leaves all later pointers null and the clean-up
  // at the end can test them singly.
  CURL* curl = lib ? lib->easy_init() : nullptr;
  curl_mime* mime = curl ? lib->mime_init(curl) : nullptr;
  if (!lib) {
    out.failureKind = "setup";
    out.error = "libcurl could not be loaded: " + unavailable;
  } else if (!curl || !mime) {
    out.failureKind = "setup";
    out.error = "libcurl could not be set up";
  } else {
    AddText(*lib, mime, "playerId", form.playerId);
    AddText(*lib, mime, "buildVersion", form.buildVersion);
    AddText(*lib, mime, "gamestate",
            form.gamestateFromArchive ? UploadArchive::PackedGamestate(form.archivePath) : form.gamestate);
    curl_mimepart* file = lib->mime_addpart(mime);
    lib->mime_filedata(file, form.archivePath.c_str());
    lib->mime_filename(file, "dataFile");  // after filedata, which sets the file's own name
    lib->mime_type(file, "application/octet-stream");

    char error[CURL_ERROR_SIZE] = "";
    // A large body would otherwise wait a second for a "100 Continue" first.
    curl_slist* headers = lib->slist_append(nullptr, "Expect:");
    // Through a pointer, curl_easy_setopt's type checks are gone: each value is given in the
    // type its option takes (long, pointer, callback).
    const auto setopt = lib->easy_setopt;
    setopt(curl, CURLOPT_URL, form.url.c_str());
    setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    setopt(curl, CURLOPT_MIMEPOST, mime);
    setopt(curl, CURLOPT_HTTPHEADER, headers);
    // Keeps libcurl from using signals for its time-outs, which does not suit a program with
    // several threads.
    setopt(curl, CURLOPT_NOSIGNAL, 1L);
    setopt(curl, CURLOPT_ERRORBUFFER, error);
    setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
    // Below 1 byte per second for `stallSeconds` the transfer fails. No limit is set on the total
    // time, so a slow upload that keeps moving may finish.
    setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    setopt(curl, CURLOPT_LOW_SPEED_TIME, form.stallSeconds);
    setopt(curl, CURLOPT_WRITEFUNCTION, &KeepBody);
    setopt(curl, CURLOPT_WRITEDATA, &out.body);
    // libcurl calls the progress callback only with this set to 0; without it a cancel would go
    // unnoticed.
    setopt(curl, CURLOPT_NOPROGRESS, 0L);
    setopt(curl, CURLOPT_XFERINFOFUNCTION, &CheckCancel);
    setopt(curl, CURLOPT_XFERINFODATA, &shared.cancel);
    if (!form.caFile.empty()) setopt(curl, CURLOPT_CAINFO, form.caFile.c_str());
    const CURLcode code = lib->easy_perform(curl);
    // Asked for before the result is judged, so a transfer that broke off after the answer's
    // headers still reports its status.
    lib->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.status);
    if (code != CURLE_OK) {
      // Low-speed aborts are reported as time-outs too.
      out.failureKind = FailureKind(code);
      // The buffer stays empty when libcurl has no details to give; the general text for the code
      // stands in.
      out.error = error[0] ? error : lib->easy_strerror(code);
    } else if (out.status < 200 || out.status > 299) {
      // Redirects are not followed by default, so a 302 ends up here too.
      out.failureKind = "HTTP status";
      out.error = "the server answered with the status " + std::to_string(out.status);
    } else {
      out.succeeded = true;
    }
    // libcurl does not copy the list, so it has to live until the transfer is over.
    lib->slist_free_all(headers);
  }
  if (mime) lib->mime_free(mime);
  if (curl) lib->easy_cleanup(curl);
  shared.outcome = std::move(out);
  shared.done.store(true, std::memory_order_release);
}

}  // namespace plateful

// The browser build's UploadRequest: the same multipart form as the native one (the collector
// checks its parts and their order), sent by the page's fetch. The page keeps the answer until
// done() takes it; nothing here waits.
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "engine/io/Files.h"
#include "game/upload/UploadArchive.h"
#include "game/upload/UploadRequest.h"

namespace plateful {
namespace {

// An answer longer than this is not the collector's JSON; the rest is dropped.
constexpr size_t kMaxBody = 1024 * 1024;

// clang-format off
// Starts the POST and returns its id in Module.platefulUploads. The request fails by itself when
// no answer has come `timeoutMs` after the start.
EM_JS(int, PlatefulFetchStart, (const char* url, const char* contentType, const char* body, int size, int timeoutMs), {
  const uploads = Module.platefulUploads || (Module.platefulUploads = {next: 1, requests: {}});
  const id = uploads.next++;
  const entry = {done: false, status: 0, body: "", kind: "", error: "", controller: new AbortController()};
  uploads.requests[id] = entry;
  const timer = setTimeout(() => { entry.timedOut = true; entry.controller.abort(); }, timeoutMs);
  fetch(UTF8ToString(url), {method: "POST", body: HEAPU8.slice(body, body + size), credentials: "omit",
                            headers: {"Content-Type": UTF8ToString(contentType)}, signal: entry.controller.signal})
    .then((answer) => answer.text().then((text) => { entry.status = answer.status; entry.body = text; }))
    .catch((e) => {
      entry.kind = entry.timedOut ? "time-out" : entry.cancelled ? "cancelled" : "connection";
      entry.error = String((e && e.message) || e);
    })
    .finally(() => { clearTimeout(timer); entry.done = true; if (entry.cancelled) delete uploads.requests[id]; });
  return id;
});

// 1 once the request `id` has ended, 0 before.
EM_JS(int, PlatefulFetchDone, (int id), {
  const entry = Module.platefulUploads.requests[id];
  return entry && entry.done ? 1 : 0;
});

EM_JS(int, PlatefulFetchStatus, (int id), { return Module.platefulUploads.requests[id].status; });

// One text of the ended request (0: the answer's body, 1: the failure's kind, 2: its message),
// in memory from malloc that the caller frees.
EM_JS(char*, PlatefulFetchText, (int id, int which), {
  const entry = Module.platefulUploads.requests[id];
  const text = which === 0 ? entry.body : which === 1 ? entry.kind : entry.error;
  const size = lengthBytesUTF8(text) + 1;
  const memory = _malloc(size);
  stringToUTF8(text, memory, size);
  return memory;
});

EM_JS(void, PlatefulFetchForget, (int id), { delete Module.platefulUploads.requests[id]; });

// Aborts a request in progress; the page forgets it when it has ended.
EM_JS(void, PlatefulFetchCancel, (int id), {
  const entry = Module.platefulUploads.requests[id];
  if (!entry) return;
  if (entry.done) { delete Module.platefulUploads.requests[id]; return; }
  entry.cancelled = true;
  entry.controller.abort();
});
// clang-format on

std::string TakeText(int id, int which) {
  char* text = PlatefulFetchText(id, which);
  std::string out(text);
  std::free(text);
  return out;
}

std::string Boundary() {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::random_device random;
  std::string boundary = "----PlatefulForm";
  for (int i = 0; i < 24; ++i) boundary += kDigits[random() % 16];
  return boundary;
}

void AddPart(std::string& body, const std::string& boundary, const std::string& disposition,
             const std::string& contentType, std::string_view data) {
  body += "--" + boundary + "\r\nContent-Disposition: form-data; " + disposition + "\r\n";
  if (!contentType.empty()) body += "Content-Type: " + contentType + "\r\n";
  body += "\r\n";
  body.append(data);
  body += "\r\n";
}

}  // namespace

UploadRequest::UploadRequest(Form form) : shared_(std::make_shared<Shared>()) {
  shared_->form = std::move(form);
  Run(*shared_);
}

UploadRequest::~UploadRequest() {
  if (shared_->fetchId != 0 && !shared_->done) PlatefulFetchCancel(shared_->fetchId);
}

bool UploadRequest::done() const {
  Shared& shared = *shared_;
  if (shared.done || !PlatefulFetchDone(shared.fetchId)) return shared.done;
  Outcome& out = shared.outcome;
  out.status = PlatefulFetchStatus(shared.fetchId);
  out.failureKind = TakeText(shared.fetchId, 1);
  out.body = TakeText(shared.fetchId, 0);
  if (out.body.size() > kMaxBody) out.body.resize(kMaxBody);
  if (!out.failureKind.empty()) {
    out.error = TakeText(shared.fetchId, 2);
  } else if (out.status < 200 || out.status > 299) {
    out.failureKind = "HTTP status";
    out.error = "the server answered with the status " + std::to_string(out.status);
  } else {
    out.succeeded = true;
  }
  PlatefulFetchForget(shared.fetchId);
  shared.done = true;
  return true;
}

void UploadRequest::Run(Shared& shared) {
  const Form& form = shared.form;
  const engine::Result<std::string> archive = engine::Files::ReadAllText(form.archivePath);
  if (!archive) {
    shared.outcome.failureKind = "reading the archive";
    shared.outcome.error = archive.message();
    shared.done = true;
    return;
  }
  const std::string boundary = Boundary();
  std::string body;
  body.reserve(archive.value().size() + form.gamestate.size() + 1024);
  AddPart(body, boundary, "name=\"playerId\"", "", form.playerId);
  AddPart(body, boundary, "name=\"buildVersion\"", "", form.buildVersion);
  AddPart(body, boundary, "name=\"gamestate\"", "",
          form.gamestateFromArchive ? UploadArchive::PackedGamestate(form.archivePath) : form.gamestate);
  AddPart(body, boundary, "filename=\"dataFile\"", "application/octet-stream", archive.value());
  body += "--" + boundary + "--\r\n";
  // The page cannot see the bytes go out, so the stall limit becomes a limit on the whole
  // request: the stall time plus a second per 100 kB, a slow school line's pace.
  const long timeoutMs = (form.stallSeconds + static_cast<long>(body.size() / 100000)) * 1000;
  const std::string contentType = "multipart/form-data; boundary=" + boundary;
  shared.fetchId = PlatefulFetchStart(form.url.c_str(), contentType.c_str(), body.data(), static_cast<int>(body.size()),
                                      static_cast<int>(std::min(timeoutMs, 3600000L)));
}

}  // namespace plateful

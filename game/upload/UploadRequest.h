#pragma once
// One POST of the upload form through libcurl, on a thread of its own, so the frame loop only
// asks done() each frame. The form's parts, in order: the text fields "playerId",
// "buildVersion" and "gamestate", then the archive as a file part with the file name
// "dataFile", no field name and the type application/octet-stream (curl reads the file while
// sending, off the frame thread). Certificates are checked by libcurl's standard check, against
// `caFile` when one is given. Destroying the request cancels a transfer in progress without
// waiting: its thread notices within a second and ends by itself, so abandoning an upload never
// holds up a frame. The browser build sends the same form through the page's fetch
// (UploadRequestFetch.cpp): its certificates are the browser's, and `caFile` is not used there.

#include <atomic>
#include <memory>
#include <string>

namespace plateful {

class UploadRequest {
 public:
  struct Form {
    std::string url;
    std::string playerId;
    std::string buildVersion;
    std::string gamestate;
    std::string archivePath;
    // Another player's archive (left by NewPlayer): the "gamestate" field is the game state
    // packed in it, read on the request's thread, instead of `gamestate`.
    bool gamestateFromArchive = false;
    std::string caFile;  // empty: the system's certificate authorities
    // A transfer that moves no byte for this long fails (a server that never answers).
    long stallSeconds = 60;
  };

  struct Outcome {
    // The server answered with a 2xx status.
    bool succeeded = false;
    long status = 0;
    // When it did not: what kind of failure ("connection", "HTTP status", ...) and curl's text.
    std::string failureKind;
    std::string error;
    std::string body;
  };

  explicit UploadRequest(Form form);
  ~UploadRequest();
  UploadRequest(const UploadRequest&) = delete;
  UploadRequest& operator=(const UploadRequest&) = delete;

  bool done() const;
  // Only once done().
  const Outcome& outcome() const { return shared_->outcome; }

 private:
  // Owned together by the request and its thread, whichever ends last.
  struct Shared {
    Form form;
    Outcome outcome;
    std::atomic<bool> done = false;
    std::atomic<bool> cancel = false;
    int fetchId = 0;  // the browser build's request in the page
  };
  static void Run(Shared& shared);

  std::shared_ptr<Shared> shared_;
};

}  // namespace plateful

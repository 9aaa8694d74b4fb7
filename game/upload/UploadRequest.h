#pragma once
// One POST of the upload form through libcurl, on a thread of its own, so the frame loop only
// asks done() each frame. The form's parts, in order: the text fields "playerId",
// "buildVersion" and "gamestate", then the archive as a file part with the file name
// "dataFile", no field name and the type application/octet-stream (curl reads the file while
// sending, off the frame thread). Certificates are checked by libcurl's standard check, against
// `caFile` when one is given. Destroying the request cancels a transfer in progress and waits
// for its thread, which notices the cancel within a moment.

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace plateful {

class UploadRequest {
 public:
  struct Form {
    std::string url;
    std::string playerId;
    std::string buildVersion;
    std::string gamestate;
    std::string archivePath;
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

  bool done() const { return done_.load(std::memory_order_acquire); }
  // Only once done().
  const Outcome& outcome() const { return outcome_; }

 private:
  void Run();

  Form form_;
  Outcome outcome_;
  std::atomic<bool> done_ = false;
  std::atomic<bool> cancel_ = false;
  std::thread thread_;
};

}  // namespace plateful

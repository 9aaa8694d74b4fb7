/*
 * Puts an UploadReceiver behind an HTTP or HTTPS server and logs a line for each request. Bind
 * must succeed before Run: it creates the server, installs the handlers and takes the port, and
 * Run then only listens. A request first has its Content-Type moved aside, then the upload handler
 * collects the body, asks the receiver for an answer and adds the CORS headers. The handlers leave
 * a short outcome in a thread-local string, which the logger appends to its line.
 */
#include "tools/collector/CollectorServer.h"

#include <httplib.h>

#include <chrono>
#include <ctime>
#include <ostream>

#include "engine/core/Clock.h"

namespace plateful::collector {
namespace {

constexpr const char* kFormTypeHeader = "Plateful-Form-Content-Type";

// Set by the upload handler, read by the logger, which runs right after it on the same thread.
thread_local std::string requestOutcome;

// ISO 8601 in UTC with milliseconds: 1500 ms after the epoch gives 1970-01-01T00:00:01.500Z.
// gmtime_r fills a local struct, so threads logging at once share no buffer.
std::string UtcNow() {
  const int64_t millis = engine::Clock::Get().WallMillis();
  const std::time_t seconds = static_cast<std::time_t>(millis / 1000);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm);
  char withMillis[40];
  std::snprintf(withMillis, sizeof withMillis, "%s.%03dZ", text, static_cast<int>(millis % 1000));
  return withMillis;
}

}  // namespace

// The options are copied, but the receiver and the log stream are held by reference and must
// outlive the server.
CollectorServer::CollectorServer(const ServeOptions& options, UploadReceiver& receiver, std::ostream& log)
    : options_(options), cors_(options.allowedOrigins), receiver_(receiver), log_(log) {}

// Defined here because the header only forward-declares httplib::Server, and unique_ptr needs the
// full type to delete it.
CollectorServer::~CollectorServer() = default;

void CollectorServer::Log(const std::string& line) {
  // Requests are logged from several worker threads; the lock keeps their lines from mixing.
  std::lock_guard<std::mutex> lock(logMutex_);
  log_ << line << std::endl;
}

engine::Result<int> CollectorServer::Bind() {
  if (!options_.cert.empty()) {
    auto tls = std::make_unique<httplib::SSLServer>(options_.cert.c_str(), options_.key.c_str());
    // Checked before the move into server_, so a bad certificate or key leaves no server behind.
    if (!tls->is_valid()) {
      return engine::Result<int>::Error("cannot use the certificate " + options_.cert.string() + " with the key " +
                                        options_.key.string());
    }
    server_ = std::move(tls);
  } else {
    server_ = std::make_unique<httplib::Server>();
  }
  httplib::Server& s = *server_;
  // Twice the limit: a body above the limit is still read (and dropped) so that the game gets
  // the refusal as an answer rather than a broken connection.
  s.set_payload_max_length(static_cast<size_t>(receiver_.maxBytes()) * 2 + 1024 * 1024);
  s.set_read_timeout(std::chrono::seconds(60));
  s.set_write_timeout(std::chrono::seconds(60));
  // The game's file part has no field name, which httplib's own form parser does not take; the
  // form's content type is moved aside before the body is read, so the handler reads the body
  // raw and MultipartForm parses it. (The request is the server's own non-const object.)
  s.set_pre_routing_handler([](const httplib::Request& req, httplib::Response&) {
    // Worker threads are reused, so without this a request that sets no outcome would be logged
    // with the previous one's.
    requestOutcome.clear();
    auto& request = const_cast<httplib::Request&>(req);
    auto type = request.headers.find("Content-Type");
    if (type != request.headers.end()) {
      std::string value = type->second;
      request.headers.erase(type);
      request.headers.emplace(kFormTypeHeader, std::move(value));
    }
    // Unhandled tells httplib to go on to the normal routes.
    return httplib::Server::HandlerResponse::Unhandled;
  });
  if (cors_.enabled()) {
    s.Options("/upload.php", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string origin = req.get_header_value("Origin");
      // Set before the check, so both the refusal and the permission tell caches that the answer
      // depends on the origin.
      res.set_header("Vary", "Origin");
      if (!cors_.Allows(origin)) {
        res.status = 403;
        requestOutcome = "refused: the origin '" + origin + "' is not allowed";
        return;
      }
      res.status = 204;
      res.set_header("Access-Control-Allow-Origin", origin);
      res.set_header("Access-Control-Allow-Methods", "POST");
      res.set_header("Access-Control-Allow-Headers", "Content-Type");
      res.set_header("Access-Control-Max-Age", "600");
      requestOutcome = "preflight from " + origin;
    });
  }
  s.Post("/upload.php",
         [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
           const std::uint64_t limit = receiver_.maxBytes();
           // A browser sends the page's origin; the native game sends none.
           const bool hasOrigin = req.has_header("Origin");
           const std::string origin = req.get_header_value("Origin");
           // A request without an Origin header is not foreign, which is how the native game still
           // gets through when a list is set.
           const bool foreignPage = cors_.enabled() && hasOrigin && !cors_.Allows(origin);
           std::string body;
           bool tooLarge = false;
           const bool read = reader([&](const char* data, size_t length) {
             // A body of exactly the limit is kept. The flag stays set once raised; otherwise,
             // after the clear, later small chunks would be collected as if they were the whole
             // body.
             if (foreignPage || tooLarge || body.size() + length > limit) {
               tooLarge = true;
               body.clear();
               body.shrink_to_fit();
               // True keeps the reading going, so the rest is consumed and dropped.
               return true;
             }
             body.append(data, length);
             return true;
           });
           UploadAnswer answer;
           // The foreign page is tested first and never reaches the receiver. A body that is too
           // large does reach it, emptied and with the flag set, so that the receiver words the
           // refusal.
           if (foreignPage) {
             answer.status = 403;
             answer.msg = "This page may not send game data to this server.";
             answer.outcome = "refused: the origin '" + origin + "' is not allowed";
           } else if (!read) {
             answer.status = 400;
             answer.msg = "The upload was cut off.";
             answer.outcome = "refused: the body was cut off";
           } else {
             answer = receiver_.Receive(req.get_header_value(kFormTypeHeader), body, tooLarge, req.remote_addr);
           }
           requestOutcome = answer.outcome;
           res.status = answer.status;
           if (cors_.enabled()) {
             res.set_header("Vary", "Origin");
             // Sent for refusals of an allowed page too, since the browser hides the answer from
             // the page without it.
             if (hasOrigin && !foreignPage) res.set_header("Access-Control-Allow-Origin", origin);
           }
           res.set_content(answer.Json(), "application/json; charset=utf-8");
         });
  s.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
    Log(UtcNow() + " " + req.remote_addr + " " + req.method + " " + req.path + " " + std::to_string(res.status) +
        (requestOutcome.empty() ? std::string() : " " + requestOutcome));
  });
  int port = options_.port;
  if (port == 0) {
    // The system picks the port, so the result is kept to tell the caller which one it was.
    port = s.bind_to_any_port(options_.bind);
    if (port < 0) return engine::Result<int>::Error("cannot listen on " + options_.bind + " (any port)");
  } else if (!s.bind_to_port(options_.bind, port)) {
    return engine::Result<int>::Error("cannot listen on " + options_.bind + ":" + std::to_string(port));
  }
  return port;
}

void CollectorServer::Run() { server_->listen_after_bind(); }

void CollectorServer::Stop() {
  // The pointer is null until Bind has set it, so stopping before that does nothing.
  if (server_) server_->stop();
}

}  // namespace plateful::collector

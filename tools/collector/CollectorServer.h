#pragma once
// The collector's HTTP(S) side on cpp-httplib: POST /upload.php goes to the UploadReceiver;
// with allowed origins, OPTIONS /upload.php answers a browser's preflight (CorsPolicy); every
// other request is answered 404, so nothing stored can be listed or fetched. One line per
// request goes to the log stream. Stop (from any thread, e.g. on SIGTERM) stops taking
// connections and lets the requests in progress finish, so an archive being stored is stored.

#include <iosfwd>
#include <memory>
#include <mutex>

#include "engine/io/Result.h"
#include "tools/collector/CollectorOptions.h"
#include "tools/collector/CorsPolicy.h"
#include "tools/collector/UploadReceiver.h"

namespace httplib {
class Server;
}

namespace plateful::collector {

class CollectorServer {
 public:
  CollectorServer(const ServeOptions& options, UploadReceiver& receiver, std::ostream& log);
  ~CollectorServer();

  // Binds the address and port (a free one for port 0); the port, or why not.
  engine::Result<int> Bind();
  // Serves until Stop. Bind first.
  void Run();
  void Stop();

 private:
  void Log(const std::string& line);

  ServeOptions options_;
  CorsPolicy cors_;
  UploadReceiver& receiver_;
  std::ostream& log_;
  std::mutex logMutex_;
  std::unique_ptr<httplib::Server> server_;
};

}  // namespace plateful::collector

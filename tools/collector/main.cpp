// plateful-collector: the study's collection server. Receives the game's uploads, stores each
// archive once with a row in the SQLite index, and answers the game's JSON; `export --csv`
// writes the index for the researcher. See CollectorOptions.h for the command line.
#include <pthread.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <regex>
#include <thread>
#include <variant>

#include "engine/io/Files.h"
#include "tools/collector/CollectorOptions.h"
#include "tools/collector/CollectorServer.h"
#include "tools/collector/CsvExport.h"
#include "tools/collector/FolderArchiveStorage.h"
#include "tools/collector/SqliteUploadIndex.h"
#include "tools/collector/UploadReceiver.h"

namespace {

using namespace plateful::collector;

int Fail(const std::string& text) {
  std::fprintf(stderr, "plateful-collector: %s\n", text.c_str());
  return 1;
}

int Export(const ExportOptions& options) {
  if (!engine::Files::FileExists(options.storage / "index.sqlite")) {
    return Fail("no index in " + options.storage.string());
  }
  SqliteUploadIndex index(options.storage / "index.sqlite");
  if (engine::Status opened = index.Open(); !opened) return Fail(opened.message());
  engine::Result<std::vector<UploadRecord>> rows = index.All();
  if (!rows) return Fail(rows.message());
  if (engine::Status written = engine::Files::WriteAllText(options.csv, CsvExport::Write(rows.value())); !written) {
    return Fail(written.message());
  }
  std::fprintf(stderr, "plateful-collector: %zu uploads written to %s\n", rows.value().size(), options.csv.c_str());
  return 0;
}

int Serve(const ServeOptions& options) {
  // SIGTERM and SIGINT are taken by one thread with sigwait; every other thread has them
  // blocked, so a stop never interrupts a request midway.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  FolderArchiveStorage storage(options.storage);
  if (engine::Status opened = storage.Open(); !opened) return Fail(opened.message());
  SqliteUploadIndex index(options.storage / "index.sqlite");
  if (engine::Status opened = index.Open(); !opened) return Fail(opened.message());
  UploadLimits limits;
  // Logs pack about tenfold; twenty times the largest request leaves room and stops a zip bomb.
  limits.maxUnpackedBytes = options.maxBytes * 20;
  if (!options.playerIdPattern.empty()) limits.playerIdPattern = std::regex(options.playerIdPattern);
  UploadReceiver receiver(storage, index, limits, options.maxBytes);
  CollectorServer server(options, receiver, std::cout);
  engine::Result<int> port = server.Bind();
  if (!port) return Fail(port.message());
  std::cout << "plateful-collector: listening on " << (options.cert.empty() ? "http://" : "https://") << options.bind
            << ":" << port.value() << "/ storing in " << options.storage.string() << std::endl;

  std::atomic<bool> stopping = false;
  std::thread signals([&] {
    const timespec tick{0, 200 * 1000 * 1000};
    while (!stopping) {
      const int got = sigtimedwait(&stopSignals, nullptr, &tick);
      if (got == SIGTERM || got == SIGINT) {
        std::cout << "plateful-collector: stopping (signal " << got << ")" << std::endl;
        server.Stop();
        return;
      }
    }
  });
  server.Run();
  stopping = true;
  signals.join();
  std::cout << "plateful-collector: stopped" << std::endl;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = ParseCollectorOptions(argc, argv);
  if (const auto* exit = std::get_if<CollectorExit>(&parsed)) {
    std::fprintf(exit->status == 0 ? stdout : stderr, "%s\n", exit->text.c_str());
    return exit->status;
  }
  if (const auto* exportOptions = std::get_if<ExportOptions>(&parsed)) return Export(*exportOptions);
  return Serve(std::get<ServeOptions>(parsed));
}

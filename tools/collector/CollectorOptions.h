#pragma once
// The command line of plateful-collector:
//   plateful-collector --storage DIR [--bind 127.0.0.1] [--port 8080] [--cert F --key F] [--max-bytes N]
//                      [--player-id-pattern REGEX] [--allow-origin ORIGIN[,ORIGIN...]]...
//   plateful-collector export --storage DIR --csv OUT
// Parsing only reads the arguments; nothing is opened or written.

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace plateful::collector {

struct ServeOptions {
  std::filesystem::path storage;
  std::string bind = "127.0.0.1";
  int port = 8080;  // 0: any free port (the chosen one is printed)
  std::filesystem::path cert;
  std::filesystem::path key;
  // The largest request body taken; an archive a little smaller than this still fits.
  std::uint64_t maxBytes = 100ull * 1024 * 1024;
  // A study's own player ids, besides the game's format: the same regular expression as the
  // game's settings.json "playerIdPattern" (checked to compile). Empty: the game's format only.
  std::string playerIdPattern;
  // The web pages (origins, as CorsPolicy::ParseOrigin gives them) whose browser uploads are
  // answered. Empty: no cross-origin answers at all.
  std::vector<std::string> allowedOrigins;
};

struct ExportOptions {
  std::filesystem::path storage;
  std::filesystem::path csv;
};

// Why the arguments cannot run: the text and the exit status (0 for --help, 2 for a usage error).
struct CollectorExit {
  int status = 2;
  std::string text;
};

std::variant<ServeOptions, ExportOptions, CollectorExit> ParseCollectorOptions(int argc, const char* const* argv);

const char* CollectorHelpText();

}  // namespace plateful::collector

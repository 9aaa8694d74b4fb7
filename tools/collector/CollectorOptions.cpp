/*
 * Turns the command line into one of three results: options for serving, options for exporting, or
 * an exit status with a text to print. ParseCollectorOptions walks the arguments once in name and
 * value pairs, filling both option structs as it goes, and checks what must be present only after
 * the loop. The first bad argument ends the parse through Usage. Origins are handed to
 * CorsPolicy::ParseOrigin, so the list holds them in the form the server later compares.
 */
#include "tools/collector/CollectorOptions.h"

#include "tools/collector/CorsPolicy.h"

#include <charconv>
#include <regex>
#include <string_view>

namespace plateful::collector {
namespace {

CollectorExit Usage(std::string text) { return {2, "plateful-collector: " + text + " (see --help)"}; }

template <class T>
bool ParseNumber(std::string_view text, T& out) {
  // The end must be reached as well as no error reported: "80x" parses as 80 but stops early and
  // is refused. Overflow, empty text and a leading space or plus sign fail too.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

const char* CollectorHelpText() {
  return "Usage: plateful-collector --storage DIR [options]   receive uploads\n"
         "       plateful-collector export --storage DIR --csv OUT   one CSV row per stored upload\n"
         "\n"
         "  --storage DIR      where the archives (DIR/archives) and the index (DIR/index.sqlite) live\n"
         "  --bind ADDRESS     the address to listen on (default 127.0.0.1)\n"
         "  --port N           the port (default 8080; 0 picks a free one)\n"
         "  --cert F --key F   serve HTTPS with this certificate chain and private key (PEM)\n"
         "  --max-bytes N      the largest request taken, in bytes (default 104857600)\n"
         "  --player-id-pattern REGEX\n"
         "                     also take player ids that this regular expression matches whole (the\n"
         "                     game's settings.json playerIdPattern); ids stay 1 to 32 of A-Z a-z 0-9 - _\n"
         "  --allow-origin ORIGIN[,ORIGIN...]\n"
         "                     answer uploads from the browser game served at these origins (e.g.\n"
         "                     https://school.example; repeatable): their preflights are answered and\n"
         "                     their answers carry Access-Control-Allow-Origin; an upload from a page of\n"
         "                     any other origin is refused. Without it no cross-origin request is answered\n"
         "\n"
         "The server only takes POST /upload.php (and its preflight, OPTIONS); nothing stored can be read over the "
         "network.\n";
}

std::variant<ServeOptions, ExportOptions, CollectorExit> ParseCollectorOptions(int argc, const char* const* argv) {
  int i = 1;
  // The word counts only as the first argument; later on it would be read as an option or a value.
  const bool exporting = argc > 1 && std::string_view(argv[1]) == "export";
  if (exporting) ++i;
  ServeOptions serve;
  ExportOptions exportOptions;
  for (; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    // Help is the one option without a value, so it is tested before the value check. It is seen
    // only in an option's place: after --storage it would be taken as the folder.
    if (arg == "--help" || arg == "-h") return CollectorExit{0, CollectorHelpText()};
    if (!hasValue) return Usage(std::string(arg) + " needs a value, or is unknown");
    // Advances past the value, so the loop's own step lands on the next option name.
    const std::string_view value = argv[++i];
    if (arg == "--storage") {
      // Both structs get the folder, which lets the check after the loop look at serve.storage for
      // either mode.
      serve.storage = exportOptions.storage = std::filesystem::path(value);
    } else if (exporting && arg == "--csv") {
      exportOptions.csv = std::filesystem::path(value);
    } else if (!exporting && arg == "--bind") {
      serve.bind = std::string(value);
    } else if (!exporting && arg == "--port") {
      if (!ParseNumber(value, serve.port) || serve.port < 0 || serve.port > 65535) {
        return Usage("--port needs a number from 0 to 65535, not '" + std::string(value) + "'");
      }
    } else if (!exporting && arg == "--cert") {
      serve.cert = std::filesystem::path(value);
    } else if (!exporting && arg == "--key") {
      serve.key = std::filesystem::path(value);
    } else if (!exporting && arg == "--max-bytes") {
      // The target is unsigned, so a negative number already fails in ParseNumber.
      if (!ParseNumber(value, serve.maxBytes) || serve.maxBytes == 0) {
        return Usage("--max-bytes needs a whole number above 0, not '" + std::string(value) + "'");
      }
    } else if (!exporting && arg == "--player-id-pattern") {
      try {
        // Compiled only to find a bad pattern at startup; the object is dropped and the text is
        // what gets stored.
        std::regex compiled{std::string(value)};
      } catch (const std::regex_error& e) {
        return Usage("--player-id-pattern '" + std::string(value) + "' is not a regular expression: " + e.what());
      }
      // In ServeOptions an empty pattern means there is none, so an empty argument is refused
      // instead of being ignored.
      if (value.empty()) return Usage("--player-id-pattern needs a regular expression");
      serve.playerIdPattern = std::string(value);
    } else if (!exporting && arg == "--allow-origin") {
      std::string_view rest = value;
      while (true) {
        const std::size_t comma = rest.find(',');
        std::string_view item = rest.substr(0, comma);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        std::string why;
        const std::optional<std::string> origin = CorsPolicy::ParseOrigin(item, why);
        if (!origin) return Usage("--allow-origin: " + why);
        serve.allowedOrigins.push_back(*origin);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
      }
    } else {
      // Serving options given to export, and --csv given without it, also end here.
      return Usage("unknown option " + std::string(arg));
    }
  }
  if (serve.storage.empty()) return Usage("--storage DIR is needed");
  if (exporting) {
    if (exportOptions.csv.empty()) return Usage("export needs --csv OUT");
    return exportOptions;
  }
  // Unequal emptiness means that exactly one of the two was given.
  if (serve.cert.empty() != serve.key.empty()) return Usage("--cert and --key go together");
  return serve;
}

}  // namespace plateful::collector

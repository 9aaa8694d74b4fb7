#pragma once
// Settings a study may change without a new build: where uploads go and the test menu's tap
// sequence. Defaults are compiled in; the file "settings.json" in the persistent folder (beside
// the "data/" folder, so it is never packed into an upload) overrides any of them:
//
//   { "productionServerUrl": "https://study.example.org/plateful/",
//     "localServerUrl": "http://192.168.1.20:8080/",
//     "useLocalServer": false,
//     "caFile": "study-ca.pem",
//     "testMenuUnlockSequence": "hsshshhshss",
//     "playerIdPattern": "S[0-9]{3}",
//     "voice": true }
//
// The file is read once, on first use. A member that is missing keeps its default; one that is
// malformed gets a message in the debug log and keeps its default. "voice" is the child's read-
// aloud switch of the settings panel: SaveVoice writes it back, leaving every other member as
// the study wrote it.

#include <string>
#include <string_view>

namespace plateful {

class Settings {
 public:
  static constexpr const char* kFileName = "settings.json";
  // No production server is built in: a study names its own.
  static constexpr const char* kDefaultProductionServerUrl = "";
  static constexpr const char* kDefaultLocalServerUrl = "http://127.0.0.1:8080/";
  static constexpr const char* kDefaultTestMenuUnlockSequence = "hsshshhshss";

  // The settings in use, read from the file on first use.
  static const Settings& Get();
  // Reads the file again (tests, or a tool that changed it).
  static void Reload();

  // Base URL of the collection server for uploads: HTTPS, ending in "/"; empty when none is set.
  std::string productionServerUrl = kDefaultProductionServerUrl;
  // Base URL of a local test server: plain HTTP, ending in "/".
  std::string localServerUrl = kDefaultLocalServerUrl;
  // Developer switch: post to the local server instead of the production one.
  bool useLocalServer = false;
  // A study's own certificate authority (PEM) for checking the server's certificate, instead of
  // the system's; a relative path is taken from the persistent folder. Empty: the system's.
  std::string caFile;
  // Taps that unlock the test menu: 'h' on the heart, 's' on the settings button.
  std::string testMenuUnlockSequence = kDefaultTestMenuUnlockSequence;
  // A study's own player ids, besides the game's: an ECMAScript regular expression that must
  // match the whole id (PlayerIdFormat). Empty: the game's format only. One that does not
  // compile is reported in the debug log and left out.
  std::string playerIdPattern;

  // Whether texts are read aloud; on until the switch in the settings panel turns it off.
  bool voice = true;

  // Sets `voice` at once and writes it into the file on the background writer (the file is made
  // when there is none). A file that is not a JSON object is left alone, with a message: the
  // switch then lasts until the program ends.
  static void SaveVoice(bool on);

  // The base URL uploads go to, chosen by useLocalServer.
  const std::string& uploadBaseUrl() const { return useLocalServer ? localServerUrl : productionServerUrl; }

  // The settings of a settings file's text: the defaults, overridden by each member that is
  // present and valid; `source` names the file in the debug log's messages.
  static Settings Parse(std::string_view text, std::string_view source);

 private:
  static Settings Load();
};

}  // namespace plateful

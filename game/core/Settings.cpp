/*
 * Keeps one cached Settings for the process, filled on first use and replaced as a whole by
 * Reload. Load falls back to the defaults when the file is absent or unreadable, and otherwise
 * hands the text to Parse, which checks member by member so that one bad value costs only itself.
 * SaveVoice changes the cached copy at once and leaves the file to the writer thread, which merges
 * the switch into whatever the file holds by then.
 */
#include "game/core/Settings.h"

#include <filesystem>
#include <optional>
#include <regex>

#include "engine/io/DataFolder.h"
#include "engine/io/Debug.h"
#include "engine/io/Files.h"
#include "engine/io/JsonDocument.h"
#include "engine/io/JsonTextWriter.h"
#include "engine/io/WriterThread.h"

namespace plateful {

namespace {

bool StartsWith(const std::string& s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

bool IsBaseUrl(const std::string& url, std::string_view scheme) {
  return StartsWith(url, scheme) && url.size() > scheme.size() + 1 && url.back() == '/' &&
         url.find_first_of(" \t\r\n\"") == std::string::npos;
}

// Empty when `pattern` compiles as a regular expression, else the compiler's complaint.
std::string PatternError(const std::string& pattern) {
  // std::regex reports a bad pattern by throwing, so the exception is turned into text here and
  // does not reach the caller.
  try {
    std::regex compiled(pattern);
    return {};
  } catch (const std::regex_error& e) {
    return e.what();
  }
}

bool IsTapSequence(const std::string& taps) {
  return !taps.empty() && taps.find_first_not_of("hs") == std::string::npos;
}

void Refuse(std::string_view member, std::string_view expected, std::string_view fallback) {
  engine::Debug::Log(std::string(Settings::kFileName) + ": \"" + std::string(member) + "\" must be " +
                     std::string(expected) + "; using the default \"" + std::string(fallback) + "\"");
}

// Takes the text member when it is present and passes `valid`; else keeps `target`.
template <class Valid>
void TakeText(const engine::JsonValue& root, std::string_view member, std::string_view expected, std::string& target,
              Valid valid) {
  const engine::JsonValue* value = root.Member(member);
  if (!value) return;
  std::optional<std::string_view> text = value->AsString();
  // A value that is not a text and a text that fails the check are refused alike; `target` still
  // holds the default, which the message then quotes.
  if (text && valid(std::string(*text))) {
    target = std::string(*text);
  } else {
    Refuse(member, expected, target);
  }
}

// An empty optional means that nothing has been loaded yet.
std::optional<Settings>& Cached() {
  static std::optional<Settings> settings;
  return settings;
}

}  // namespace

// The reference stays valid across Reload, which assigns into the same cached object, but the
// values behind it may change.
const Settings& Settings::Get() {
  if (!Cached()) Cached() = Load();
  return *Cached();
}

void Settings::Reload() { Cached() = Load(); }

void Settings::SaveVoice(bool on) {
  // Loading first puts the switch on top of the file's values; otherwise a later Get would load
  // the old voice over it.
  if (!Cached()) Cached() = Load();
  Cached()->voice = on;
  const std::filesystem::path file = engine::DataFolder::Path(kFileName);
  engine::WriterThread::Instance().Post([file, on] {
    // Read again here, not at the tap: a study may have changed the file since the start.
    engine::JsonValue root = engine::JsonValue::MakeObject();
    if (engine::Files::FileExists(file)) {
      engine::Result<std::string> text = engine::Files::ReadAllText(file);
      const engine::JsonDocument doc =
          text ? engine::JsonDocument::Parse(text.value()) : engine::JsonDocument::Parse("");
      // Stopping here protects the study's members: going on would write a file that holds the
      // voice switch alone.
      if (!text || !doc || !doc.root().isObject()) {
        engine::Debug::Log(file.generic_string() + " cannot be read as a JSON object; the voice switch is not saved");
        return;
      }
      for (const engine::JsonMember& member : doc.root().members()) {
        // The old value is skipped so that the file ends up with a single "voice", added last.
        if (member.name != "voice") root.Add(member.name, member.value);
      }
    }
    root.Add("voice", engine::JsonValue::MakeBool(on));
    if (engine::Status written = engine::Files::WriteAllText(file, root.ToText(engine::JsonStyle::Indented) + "\n");
        !written) {
      engine::Debug::Log(written.message() + "; the voice switch is not saved");
    }
  });
}

Settings Settings::Load() {
  Settings settings;
  const auto file = engine::DataFolder::Path(kFileName);
  // A missing file is no error and gets no message.
  if (!engine::Files::FileExists(file)) return settings;
  engine::Result<std::string> text = engine::Files::ReadAllText(file);
  if (!text) {
    engine::Debug::Log(text.message() + "; using the default settings");
    return settings;
  }
  return Parse(text.value(), file.generic_string());
}

Settings Settings::Parse(std::string_view text, std::string_view source) {
  Settings settings;
  const engine::JsonDocument doc = engine::JsonDocument::Parse(text);
  if (!doc || !doc.root().isObject()) {
    engine::Debug::Log(std::string(source) + " is not a JSON object" +
                       (doc ? std::string() : " (" + doc.error() + ")") + "; using the default settings");
    return settings;
  }
  const engine::JsonValue& root = doc.root();
  TakeText(root, "productionServerUrl", "an https:// address ending in \"/\"", settings.productionServerUrl,
           [](const std::string& s) { return IsBaseUrl(s, "https://"); });
  TakeText(root, "localServerUrl", "an http:// address ending in \"/\"", settings.localServerUrl,
           [](const std::string& s) { return IsBaseUrl(s, "http://"); });
  TakeText(root, "testMenuUnlockSequence", "a non-empty text of the letters h and s", settings.testMenuUnlockSequence,
           IsTapSequence);
  // A JSON text can carry an escaped NUL, which would cut the path short wherever it is used as a
  // C string.
  TakeText(root, "caFile", "the path of a PEM file", settings.caFile,
           [](const std::string& s) { return !s.empty() && s.find('\0') == std::string::npos; });
  if (const engine::JsonValue* value = root.Member("playerIdPattern")) {
    const std::optional<std::string_view> pattern = value->AsString();
    const std::string error = pattern ? PatternError(std::string(*pattern)) : std::string("not a text");
    // An empty pattern compiles without complaint, so it needs its own test.
    if (pattern && !pattern->empty() && error.empty()) {
      settings.playerIdPattern = std::string(*pattern);
    } else {
      engine::Debug::LogError(std::string(kFileName) + ": \"playerIdPattern\" must be a regular expression (" +
                              (error.empty() ? std::string("it is empty") : error) +
                              "); player ids keep the game's format");
    }
  }
  // An empty path also counts as relative, and joining it to the folder would make it non-empty,
  // so it would no longer stand for the system's certificates.
  if (!settings.caFile.empty() && std::filesystem::path(settings.caFile).is_relative()) {
    settings.caFile = engine::DataFolder::Path(settings.caFile).string();
  }
  if (const engine::JsonValue* flag = root.Member("voice")) {
    if (std::optional<bool> on = flag->AsBool()) {
      settings.voice = *on;
    } else {
      Refuse("voice", "true or false", "true");
    }
  }
  if (const engine::JsonValue* flag = root.Member("useLocalServer")) {
    if (std::optional<bool> on = flag->AsBool()) {
      settings.useLocalServer = *on;
    } else {
      Refuse("useLocalServer", "true or false", "false");
    }
  }
  return settings;
}

}  // namespace plateful

/*
 * Builds the file lists of the log player. Create clones a template list for one screen type, and
 * Init later fills it with one button per log, each holding its own file path. A tap looks up the
 * LogPlayback above the list and hands it that path. LabelFor turns a file name into the time
 * shown on the button.
 */
#include "game/log/LogFileSelector.h"

#include <algorithm>
#include <charconv>
#include <ctime>

#include "engine/core/Ref.h"
#include "engine/io/Debug.h"
#include "engine/io/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Utils.h"
#include "game/log/LogPlayback.h"

namespace plateful {

namespace {
constexpr std::string_view kLogExtension = ".log";
}  // namespace

LogFileSelector* LogFileSelector::Create(const LogFileSelector& tmpl, std::string_view minigameTypeName) {
  engine::GameObject* source = tmpl.gameObject();
  engine::GameObject* copy = Instantiate(source, source->parent());
  auto* lfs = copy ? copy->GetComponent<LogFileSelector>() : nullptr;
  if (!lfs) return nullptr;
  lfs->minigameTypeName = std::string(minigameTypeName);
  copy->SetName(std::string(minigameTypeName));
  if (auto* caption = Utils::GetChildComponentByName<engine::Text>(lfs, "Caption", true)) {
    caption->SetText(std::string(minigameTypeName));
  } else {
    engine::Debug::LogError("LogFileSelector " + copy->name() + " has no Caption");
  }
  return lfs;
}

std::string LogFileSelector::LabelFor(std::string_view file) {
  std::string_view name = file.substr(file.find_last_of('/') + 1);
  if (name.ends_with(kLogExtension)) name.remove_suffix(kLogExtension.size());
  int64_t millis = 0;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), millis);
  // The whole name must be a number in range: "12a" stops early and an oversized number sets an
  // error, and both count as 0.
  if (ec != std::errc() || end != name.data() + name.size()) millis = 0;
  // Whole seconds, rounded down also before 1970.
  const int64_t seconds = millis >= 0 ? millis / 1000 : -((-millis + 999) / 1000);
  // For millis = -1 the line above gives -(1000 / 1000) = -1, the last second of 1969; plain
  // division would give 0.
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm utc{};
  // Fails when the year does not fit into std::tm.
  if (!gmtime_r(&t, &utc)) return "1970-01-01 00:00:00";
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  return text;
}

void LogFileSelector::Init(const std::string& logDir) {
  auto* entryTemplate = GetComponentInChildren<engine::Button>(true);
  if (!entryTemplate) {
    engine::Debug::LogError("LogFileSelector " + gameObject()->name() + " has no entry button");
    return;
  }
  engine::GameObject* tmpl = entryTemplate->gameObject();
  engine::GameObject* list = tmpl->parent();
  // Counts down so that removing a child does not shift the ones still to be visited. The template
  // stays, as the new entries are copied from it.
  for (int i = list->childCount() - 1; i >= 0; --i) {
    if (list->GetChild(i) != tmpl) DestroyImmediate(list->GetChild(i));
  }
  files_.clear();
  std::vector<std::string> names = engine::Files::ListFiles(logDir, "*.log");
  // Names are compared as text, which matches time order as long as they have equally many digits;
  // the reversal then puts the newest first.
  std::sort(names.begin(), names.end());
  std::reverse(names.begin(), names.end());
  const engine::Ref<LogFileSelector> self(this);
  for (const std::string& name : names) {
    const std::string file = Utils::FixPathSlashes(name);
    engine::GameObject* entry = Instantiate(tmpl, list);
    const std::string label = LabelFor(file);
    // Named by the file (unique, where two logs may begin in the same second).
    std::string stem = file.substr(file.find_last_of('/') + 1);
    if (stem.ends_with(kLogExtension)) stem.resize(stem.size() - kLogExtension.size());
    entry->SetName(stem);
    // On a repeated Init the template is already switched off, so each entry is switched on
    // explicitly.
    entry->SetActive(true);
    if (auto* text = entry->GetComponentInChildren<engine::Text>(true)) text->SetText(label);
    if (auto* button = entry->GetComponent<engine::Button>()) {
      // The listener holds a Ref, not a bare pointer, and checks it at the tap, since the list may
      // be gone by then.
      button->onClick.AddListener([self, file] {
        LogFileSelector* lfs = self.get();
        LogPlayback* player = lfs ? lfs->GetComponentInParent<LogPlayback>(true) : nullptr;
        if (player) player->OnFileSelected(*lfs, file);
      });
    }
    files_.push_back(file);
  }
  tmpl->SetActive(false);
}

}  // namespace plateful

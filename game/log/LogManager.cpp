#include "game/log/LogManager.h"

#include <algorithm>

#include "engine/io/Debug.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/SerializableRegistry.h"
#include "game/core/Paths.h"
#include "game/core/Utils.h"
#include "game/log/LogEventBase.h"
#include "game/screens/ScreenBase.h"
#include "game/screens/ScreenPrefabManager.h"
#include "game/screens/ScreenStack.h"

namespace plateful {

namespace {

// Every manager that exists, for GetFilesInUse. Only the frame thread makes and ends managers.
std::vector<LogManager*>& Managers() {
  static std::vector<LogManager*> managers;
  return managers;
}

}  // namespace

LogManager::LogManager() { Managers().push_back(this); }

LogManager::LogManager(const LogManager& other) : Component(other) { Managers().push_back(this); }

LogManager::~LogManager() {
  CloseFile();
  auto& managers = Managers();
  managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
}

std::string LogManager::GetLogDir(std::string_view name) { return Paths::log() + std::string(name) + "/"; }

std::string LogManager::logDir() const { return GetLogDir(gameObject() ? gameObject()->name() : std::string()); }

bool LogManager::isPrefabish() const { return GetComponentInParent<ScreenPrefabManager>(true) != nullptr; }

bool LogManager::OpenFile() {
  const std::string dir = logDir();
  const auto nameAt = [&dir](int64_t millis) { return Utils::FixPathSlashes(dir + std::to_string(millis) + ".log"); };
  const int64_t now = Utils::currentTimeMillis();
  filename_ = nameAt(now);
  engine::Status opened = engine::Files::CreateFolders(dir);
  // An existing log is never reopened, so a repeated millisecond, a clock set back or two
  // screens in one millisecond cannot cost an older file its records: the next free millisecond
  // names the file instead, which keeps every name "<millis>.log".
  if (opened) {
    for (int64_t probe = 0;; ++probe) {
      filename_ = nameAt(now + probe);
      bool taken = false;
      // The header is in the file when it appears, so even a kill right after leaves a log.
      opened = fileWriter_.Open(*filename_, engine::LineWriter::Mode::CreateNew, &taken, kHeader);
      if (!taken) break;
      if (probe == kMaxNameProbes) {
        opened = engine::Status::Error("no free log file name in " + dir + " from " + nameAt(now) + " on");
        break;
      }
    }
  }
  if (opened && *filename_ != nameAt(now)) {
    engine::Debug::Log(nameAt(now) + " exists; the log goes to the next free name");
  }
  if (!opened) engine::Debug::LogError(opened.message());
  engine::Debug::Log(*filename_);
  return opened.ok();
}

void LogManager::Log(const engine::Serializable* record) {
  if (!record || disabled || closed_ || isPrefabish()) return;
  std::string_view tag;
  std::string registeredName;
  if (const auto* event = dynamic_cast<const LogEventBase*>(record)) {
    tag = event->typeTag();
  } else {
    registeredName = engine::SerializableRegistry::NameOf(*record);
    tag = registeredName;
  }
  if (tag.empty() || tag.find('{') != std::string_view::npos) {
    engine::Debug::LogError("LogManager: a record without a log type tag is not written");
    return;
  }
  if (!fileWriter_.isOpen() && !OpenFile()) return;  // the next record tries again
  line_.assign(tag);
  engine::Json::AppendTo(line_, *record, engine::JsonStyle::Compact);
  fileWriter_.WriteLine(line_);
  // A switched-off manager (its screen covered by another) has no frame step to flush it.
  // Records reach it seldom, so each goes to the background writer at once.
  if (!isActiveAndEnabled()) FlushNow();
}

void LogManager::AddEvent(const LogEventBase& e) { Log(&e); }

void LogManager::TryAddEvent(const LogEventBase& e) {
  ScreenBase* top = ScreenStack::top();
  if (!top) return;
  if (LogManager* manager = top->GetComponent<LogManager>()) manager->Log(&e);
}

std::vector<std::optional<std::string>> LogManager::GetFilesInUse() {
  std::vector<std::optional<std::string>> files;
  for (const LogManager* manager : Managers()) files.push_back(manager->filename_);
  return files;
}

void LogManager::EndFilesInUse() {
  for (LogManager* manager : Managers()) manager->CloseFile();
}

void LogManager::FlushFilesInUse() {
  for (LogManager* manager : Managers()) {
    if (manager->fileWriter_.isOpen()) manager->FlushNow();
  }
}

void LogManager::Update() {
  Super::Update();
  if (!fileWriter_.isOpen()) return;
  if (Utils::currentTimeMillis() - lastFlush_ > kFlushIntervalMillis) FlushNow();
}

void LogManager::OnDisable() {
  // Covered by another screen, the manager gets no frame steps until it is on top again: what it
  // holds goes to the disk now, not when the child comes back (or never, if the game is killed).
  if (fileWriter_.isOpen()) FlushNow();
  Super::OnDisable();
}

void LogManager::FlushNow() {
  fileWriter_.Flush();
  lastFlush_ = Utils::currentTimeMillis();
}

void LogManager::OnDestroy() {
  closed_ = true;
  CloseFile();
  Super::OnDestroy();
}

void LogManager::CloseFile() {
  // The frame does not wait: the background thread writes the last records, closes the file and
  // then syncs it, after every chunk handed over before, so files and records keep their order.
  if (fileWriter_.isOpen()) fileWriter_.CloseInBackground(engine::LineWriter::Sync::InBackground);
  filename_.reset();
}

}  // namespace plateful

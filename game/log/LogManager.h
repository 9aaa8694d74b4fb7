#pragma once
// Writes one screen instance's event log: "<data folder>/log/<screen object name>/<millis>.log"
// (the first millisecond from the file's making on whose name no file exists yet), the header
// "logver:2", then one record per line — its type tag immediately followed by the record as
// compact JSON. The file is made by the first record; lines are buffered and handed to
// the engine's background writer at most about once a second (the frame never waits for the
// disk) — at once while the manager is switched off, since it then gets no frame steps — and
// everything is written out and closed when the manager is destroyed, then synced to the disk
// on the background writer.
//
// Records logged on a screen template (below the ScreenPrefabManager), while `disabled` is set
// (a replay is loaded), or once the manager's destruction has begun, are dropped.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/io/LineWriter.h"
#include "game/core/RunSwitch.h"
#include "game/log/LogLineFormat.h"

namespace engine {
class Serializable;
}

namespace plateful {

class LogEventBase;

class LogManager : public engine::Component {
  PLATEFUL_COMPONENT(LogManager, engine::Component)

  static constexpr std::string_view kHeader = LogLineFormat::kHeader;
  // Flushes happen when more than this much wall-clock time has passed since the last one.
  static constexpr int64_t kFlushIntervalMillis = 1000;
  // How many later milliseconds are tried for the file's name when its own is taken.
  static constexpr int64_t kMaxNameProbes = 1000;

  // While true nothing is written anywhere: from the log player's first load of a log until its
  // close has run (moved by PlaybackMode only).
  static constexpr RunSwitchView<&RunSwitches::loggingDisabled> disabled{};

  LogManager();
  // A copy (a clone of a screen template) starts without a file of its own.
  LogManager(const LogManager& other);
  ~LogManager() override;

  // "<data folder>/log/<name>/".
  static std::string GetLogDir(std::string_view name);
  std::string logDir() const;
  // Below the screen template store, i.e. part of a template rather than a live screen.
  bool isPrefabish() const;

  // Writes one record (a LogEventBase, or any record registered by its type tag).
  void Log(const engine::Serializable* record);
  void AddEvent(const LogEventBase& e);
  // Logs through the manager of the screen on top of the stack; dropped without a message when
  // there is no top screen or it has no manager.
  static void TryAddEvent(const LogEventBase& e);
  // The file of every manager that exists, active or not; nullopt for those without a file yet.
  static std::vector<std::optional<std::string>> GetFilesInUse();

  // Closes every manager's file (written out by the background writer); a manager's next record
  // opens a new one. A new player (NewPlayer) starts so, and no log holds two children.
  static void EndFilesInUse();
  // Hands the records every manager holds in memory to the background writer; the files stay
  // open. Before a pause (DataFlush).
  static void FlushFilesInUse();

  const std::optional<std::string>& filename() const { return filename_; }
  int64_t lastFlush() const { return lastFlush_; }

 protected:
  // Every frame: hands the buffered lines to the background writer when the last flush is more
  // than kFlushIntervalMillis ago.
  void Update() override;
  // Each time the manager is switched off (its screen covered, or being destroyed): hands the
  // buffered lines to the background writer. While it stays off, every record is handed over
  // as it is written.
  void OnDisable() override;
  // Destruction: writes out and closes the file (synced afterwards in the background); it no
  // longer counts as in use.
  void OnDestroy() override;

 private:
  // Hands the buffered lines to the background writer (never waits for the disk).
  void FlushNow();
  bool OpenFile();
  void CloseFile();

  engine::LineWriter fileWriter_;
  int64_t lastFlush_ = 0;
  std::optional<std::string> filename_;
  // Set by the destruction step: records made while the rest of the screen is being destroyed
  // (its items' "destroy") would otherwise open a second file after the closed one.
  bool closed_ = false;
  std::string line_;  // reused for every record, so logging does not allocate per line
};

}  // namespace plateful

/*
 * Plays a recorded log to its end with no player screen. Replay loads the file, then repeats three
 * steps: move the replay clock, dispatch, and run one frame through the caller's stepFrame_.
 * Verify runs Replay first and then judges the state that run left in replay_. FindLogs gathers
 * paths that can be fed to either, and the two Line methods turn the outcomes into text.
 */
#include "game/log/HeadlessReplay.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/io/Files.h"
#include "game/log/LogPlayback.h"
#include "game/log/LogPlaybackControl.h"

namespace plateful {

namespace {
// Frames after the last record: the deferred destroys of the last frame take effect.
constexpr int kSettleFrames = 2;
}  // namespace

std::string HeadlessReplay::Summary::Line() const {
  char duration[32];
  std::snprintf(duration, sizeof duration, "%.2fs", static_cast<double>(durationMillis) / 1000);
  std::string line = "replayed " + file + ": records loaded=" + std::to_string(loaded) +
                     " applied=" + std::to_string(applied) + " unhandled=" + std::to_string(unhandled) +
                     " duration=" + duration;
  if (unknownTagLines > 0) line += " skipped-unknown-tags=" + std::to_string(unknownTagLines);
  if (tornLastLine) line += " torn-last-line-left-out";
  return line;
}

std::string HeadlessReplay::Verdict::Line() const {
  // The error comes first because a run that failed to load leaves the report at its defaults,
  // which say nothing about the log.
  if (!error.empty()) return "UNREADABLE " + file + ": " + error;
  if (report.faithful()) return "ok " + file + " (" + std::to_string(report.checks) + " checks)";
  std::string line = "MISMATCH " + file + ":";
  for (const ReplayFidelity::Mismatch& m : report.mismatches) line += "\n    " + m.Line();
  return line;
}

HeadlessReplay::HeadlessReplay(StepFrame stepFrame, float frameSeconds)
    : stepFrame_(std::move(stepFrame)), frameSeconds_(frameSeconds) {
  mode_.Begin();
  mode_.LogLoading();
}

engine::Result<HeadlessReplay::Summary> HeadlessReplay::Replay(const std::string& file, float speed, bool resultPanel) {
  // The setting is static: it is changed even when the load below fails, and it stays after this
  // call.
  LogPlayback::wantsResultPanel = resultPanel;
  if (!replay_.Load(file)) return engine::Result<Summary>::Error(replay_.loadError());
  Summary summary;
  summary.file = file;
  // The recorded screen starts in this frame, before its first record.
  stepFrame_();
  ++summary.frames;
  const int32_t end = replay_.durationMillis();
  // Kept as a double so fractions of a millisecond add up: at speed 1 and 1/60 s a frame, each
  // step is about 16.67 ms, and cutting each to 16 would fall behind.
  double position = replay_.GetStartPlayingOffset();
  replay_.SetTime(static_cast<int32_t>(position));
  // Reaching the end time is not enough: frames go on with the clock held at `end` until the
  // replay is idle. Speed and frameSeconds_ must be positive for the clock to get there.
  while (replay_.curTimeMillis() < end || !replay_.idle()) {
    position += static_cast<double>(speed) * frameSeconds_ * 1000;
    replay_.SetTime(static_cast<int32_t>(std::min<double>(position, end)));
    replay_.Dispatch();
    stepFrame_();
    ++summary.frames;
  }
  // These frames are not counted in summary.frames.
  for (int i = 0; i < kSettleFrames; ++i) stepFrame_();
  summary.loaded = static_cast<int>(replay_.events().size());
  summary.applied = replay_.appliedCount();
  summary.unhandled = replay_.unhandledCount();
  summary.durationMillis = end;
  summary.unknownTagLines = replay_.unknownTagLines();
  summary.tornLastLine = replay_.tornLastLine();
  return summary;
}

HeadlessReplay::Verdict HeadlessReplay::Verify(const std::string& file) {
  Verdict verdict;
  verdict.file = file;
  engine::Result<Summary> run = Replay(file, LogPlaybackControl::kResultSpeed, false);
  if (!run) {
    verdict.error = run.message();
    return verdict;
  }
  verdict.report = ReplayFidelity::Check(replay_);
  return verdict;
}

std::vector<std::string> HeadlessReplay::FindLogs(const std::string& dataDir) {
  std::vector<std::string> logs;
  for (const std::string& file : engine::Files::ListFiles(dataDir, "*.log", true)) {
    const std::filesystem::path path(file);
    // The folder two levels up must be named "log": data/log/Journal/5.log is taken,
    // data/log/5.log is not.
    if (path.parent_path().parent_path().filename() == "log") logs.push_back(file);
  }
  std::sort(logs.begin(), logs.end());
  return logs;
}

}  // namespace plateful

// plateful-logs export on generated studies of growing size: the collector's storage with P
// players × L logs (one archive per player), exported in a fresh child process each, which
// reports its peak resident memory before and after the export and the time it took. The
// export streams, so the peak should stay flat while the number of files grows.
// A measurement printed for a person:  plateful_logs_memory [LOGS_PER_PLAYER] [PLAYERS...]

#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/logs/StudyExport.h"
#include "tools/logs/StudyReader.h"

namespace {

namespace fs = std::filesystem;

// A mini-game's log of about 30 records: the screen's start, a few tasks with their drags,
// drops and mascot, the result and the close.
std::string MakeLog(int64_t t0, int seed) {
  std::string text = "logver:2\n";
  int64_t t = t0;
  int frame = 100 + seed % 50;
  // Reads t and frame by reference, so each record carries their values at the time of the call.
  // data goes between the quotes as it is, so a caller that passes JSON must escape its quotes
  // first.
  auto screen = [&](const std::string& name, const std::string& data) {
    text += "ScreenBase+LogEvent{\"time\":" + std::to_string(t) + ",\"frameIdx\":" + std::to_string(frame) +
            ",\"eventName\":\"" + name + "\",\"src\":\"FoodSorter\",\"data\":\"" + data + "\"}\n";
  };
  screen("buildVersion", "0.1.0");
  screen("start", "");
  screen("startPlaying", "");
  // Each task writes 8 records (item, 3 drags, taskDone, drop, heart, onHit or onMiss), so with 3
  // before the loop and 3 after it a log holds 3 + 4 × 8 + 3 = 38.
  for (int task = 0; task < 4; ++task) {
    const std::string food = task % 2 ? "Cheese" : "Banana";
    screen("setCurItem", food);
    for (int step = 0; step < 3; ++step) {
      t += 80;
      frame += 5;
      text += "Draggable+LogEvent{\"time\":" + std::to_string(t) + ",\"frameIdx\":" + std::to_string(frame) +
              ",\"eventName\":\"drag\",\"src\":\"" + food +
              "\",\"data\":\"\",\"pos\":{\"x\":" + std::to_string(900 + 60 * step) + ",\"y\":480.5,\"z\":0}}\n";
    }
    // Varies the outcome by seed without randomness, so a rerun makes the same logs: seed 0 misses
    // tasks 0 and 3 and hits 1 and 2.
    const bool hit = (seed + task) % 3 != 0;
    // The doubled escaping leaves \" in the log text, which keeps the inner JSON object one string
    // value of "data".
    screen("taskDone", "{\\\"startTime\\\":" + std::to_string(t - 400) + ",\\\"interactionStartTime\\\":" +
                           std::to_string(t - 300) + ",\\\"endTime\\\":" + std::to_string(t) +
                           ",\\\"resultData\\\":\\\"Calcium\\\",\\\"name\\\":\\\"" + food +
                           "\\\",\\\"successful\\\":" + (hit ? "true" : "false") + "}");
    text += "SortTheFood+DropEvent{\"time\":" + std::to_string(t) + ",\"frameIdx\":" + std::to_string(frame) +
            ",\"eventName\":\"" + (hit ? "Hit" : "Miss") + "\",\"foodItem\":\"" + food +
            "\",\"dropZone\":\"Calcium\"}\n";
    text += "Heart+LogEvent{\"time\":" + std::to_string(t) + ",\"frameIdx\":" + std::to_string(frame) +
            ",\"eventName\":\"setState\",\"state\":" + (hit ? "1" : "2") + "}\n";
    screen(hit ? "onHit" : "onMiss", "");
  }
  screen("duration", "12.5");
  screen("result", "{\\\"starCnt\\\":3,\\\"accuracy\\\":0.75,\\\"infoText\\\":\\\"\\\"}");
  screen("close", "");
  return text;
}

void MakeStudy(const fs::path& storage, int players, int logsPerPlayer) {
  for (int p = 0; p < players; ++p) {
    char id[16];
    std::snprintf(id, sizeof id, "L%04d", p);
    const fs::path folder = storage / "archives" / id;
    fs::create_directories(folder);
    int error = 0;
    zip_t* zip = zip_open((folder / "archive.zip").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    std::vector<std::string> texts;
    // libzip is given pointers into these strings, not copies (the last argument 0 also leaves
    // freeing to us), and reads them in zip_close. Reserving the logs plus the game state keeps
    // push_back from moving the strings before then.
    texts.reserve(static_cast<std::size_t>(logsPerPlayer) + 1);
    texts.push_back(std::string("{\"playerId\":\"") + id + "\",\"gameStats\":[]}");
    zip_file_add(zip, "gamestate.json", zip_source_buffer(zip, texts[0].data(), texts[0].size(), 0), 0);
    for (int l = 0; l < logsPerPlayer; ++l) {
      // Starts lie a minute apart, so each log of a player gets its own file name.
      const int64_t t0 = 1798000000000 + static_cast<int64_t>(l) * 60000;
      texts.push_back(MakeLog(t0, p + l));
      const std::string name = "log/FoodSorter/" + std::to_string(t0) + ".log";
      zip_file_add(zip, name.c_str(), zip_source_buffer(zip, texts.back().data(), texts.back().size(), 0), 0);
    }
    zip_close(zip);
  }
}

// The process's peak resident memory so far in kB, or -1 where /proc/self/status has no VmHWM
// line. The peak never falls by itself, so the difference of two calls is how far the work between
// them raised it.
long PeakKb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == "VmHWM:") {
      status >> value;
      return value;
    }
    status.ignore(1 << 12, '\n');
  }
  return -1;
}

// Crosses the pipe as raw bytes, so it must stay trivially copyable: a std::string member would
// arrive as a pointer into the child's memory.
struct Measure {
  long beforeKb = 0;
  long afterKb = 0;
  double seconds = 0;
  long rows = 0;
};

// In a child, so that each size starts from a fresh peak.
Measure ExportInChild(const fs::path& storage, const fs::path& out) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    Measure m;
    m.beforeKb = PeakKb();
    const auto t0 = std::chrono::steady_clock::now();
    plateful::logs::StudyExport exporter(out.string());
    std::string error;
    if (exporter.Open(error)) {
      plateful::logs::StudyReader::ForEachPlayer(
          {storage.string()}, [&exporter](const plateful::logs::PlayerData& p) { exporter.AddPlayer(p); },
          [](const std::string& why) { std::fprintf(stderr, "%s\n", why.c_str()); });
      exporter.Finish(error);
    }
    m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    m.afterKb = PeakKb();
    // Rows are counted after the time and the peak are taken, so reading the table back affects
    // neither. The count includes the header line.
    std::ifstream records(out / "records.csv");
    std::string line;
    while (std::getline(records, line)) ++m.rows;
    if (write(pipeFds[1], &m, sizeof m) != static_cast<ssize_t>(sizeof m)) _exit(1);
    // _exit leaves the stdio buffers copied from the parent unflushed; a normal exit could print
    // the table's heading a second time.
    _exit(0);
  }
  // With the parent's write end closed, a child that dies early gives read an end of file instead
  // of blocking it forever.
  close(pipeFds[1]);
  Measure m;
  if (read(pipeFds[0], &m, sizeof m) != static_cast<ssize_t>(sizeof m)) m = {};
  close(pipeFds[0]);
  waitpid(pid, nullptr, 0);
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  const int logsPerPlayer = argc > 1 ? std::atoi(argv[1]) : 200;
  std::vector<int> sizes;
  for (int i = 2; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {125, 250, 500, 1000};
  char pattern[] = "/tmp/plateful-logs-memory-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const fs::path work = pattern;
  std::printf("%8s %8s %10s %12s %12s %12s %9s\n", "players", "logs", "records", "peak0_kB", "peak_kB", "growth_kB",
              "seconds");
  for (const int players : sizes) {
    const fs::path storage = work / ("storage-" + std::to_string(players));
    MakeStudy(storage, players, logsPerPlayer);
    const Measure m = ExportInChild(storage, work / "tables");
    // Less the header line; -1 means that no line of records.csv was counted.
    std::printf("%8d %8d %10ld %12ld %12ld %12ld %9.2f\n", players, players * logsPerPlayer, m.rows - 1, m.beforeKb,
                m.afterKb, m.afterKb - m.beforeKb, m.seconds);
    std::fflush(stdout);
    // Removed before the next size, so the disk holds one study at a time and no table is left
    // over to be counted again.
    fs::remove_all(storage);
    fs::remove_all(work / "tables");
  }
  fs::remove_all(work);
  return 0;
}

#pragma once
// Runs a program as a fresh process and measures it from outside: the time from the spawn to
// its first line on standard output (what a launch measure counts), everything it printed, and
// its peak resident memory as the kernel kept it (so nothing of the measuring program is in it).

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace plateful_bench {

struct ChildResult {
  bool ran = false;
  int exitStatus = -1;
  double secondsToFirstLine = -1;
  long peakRssKb = 0;
  std::string output;

  bool ok() const { return ran && exitStatus == 0 && secondsToFirstLine >= 0; }
};

// `stderrFile`, when given, takes the child's standard error (its debug log, in a headless run).
inline ChildResult RunChild(const std::vector<std::string>& args, const std::string& stderrFile = {}) {
  ChildResult result;
  int fds[2];
  if (args.empty() || pipe(fds) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  if (!stderrFile.empty()) {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    return result;
  }
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
    if (result.secondsToFirstLine < 0 &&
        std::string_view(buffer, static_cast<size_t>(n)).find('\n') != std::string_view::npos) {
      result.secondsToFirstLine = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    result.output.append(buffer, static_cast<size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return result;
  result.ran = true;
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.peakRssKb = usage.ru_maxrss;
  return result;
}

// This program's own file, to run it again in a child role.
inline std::filesystem::path SelfProgram() { return std::filesystem::read_symlink("/proc/self/exe"); }

}  // namespace plateful_bench

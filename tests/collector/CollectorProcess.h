/*
 * The constructor spawns the child with both output streams on one pipe, starts a thread that
 * gathers what arrives, and polls the gathered text for about ten seconds until a port appears.
 * Failure to listen shows only as port 0, so callers check that first. Stop ends the child before
 * it joins the reader, which leaves its loop at end of file, and keeps the exit status for later
 * calls. The mutex guards the text that the thread shares with the caller.
 */
#pragma once
// A real plateful-collector for one test: started on a free loopback port with the options
// given, its standard output (one line per request) collected, stopped with SIGTERM at the end.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace plateful::testing {

class CollectorProcess {
 public:
  CollectorProcess(const std::filesystem::path& storage, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {PLATEFUL_COLLECTOR_PATH, "--storage", storage.string(), "--port", "0"};
    args.insert(args.end(), extra.begin(), extra.end());
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end: while it stayed open the reader would never see end
    // of file, and the join in Stop would hang.
    close(out[1]);
    fd_ = out[0];
    reader_ = std::thread([this] {
      char buffer[4096];
      ssize_t got;
      while ((got = read(fd_, buffer, sizeof buffer)) > 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        output_.append(buffer, static_cast<size_t>(got));
      }
    });
    // The first line names the port.
    for (int i = 0; i < 1000 && port_ == 0 && running(); ++i) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        const size_t at = output_.find("listening on ");
        // Searching from behind the "//" skips the colon after the scheme. In "//host:4711/" the
        // colon found is the one before 4711, and the digits up to the next slash are the port.
        // Until that slash has arrived, the port stays 0 for another round.
        const size_t colon = at == std::string::npos ? at : output_.find(':', output_.find("//", at) + 2);
        const size_t end = colon == std::string::npos ? colon : output_.find('/', colon);
        if (end != std::string::npos) port_ = std::stoi(output_.substr(colon + 1, end - colon - 1));
      }
      if (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ~CollectorProcess() { Stop(); }
  CollectorProcess(const CollectorProcess&) = delete;
  CollectorProcess& operator=(const CollectorProcess&) = delete;

  // 0 when it did not start listening.
  int port() const { return port_; }
  std::string url(const char* scheme = "http") const {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + "/";
  }
  bool running() const { return pid_ > 0 && !exited_; }
  std::string output() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return output_;
  }

  // SIGTERM, then the exit status (-1 when it did not exit by itself within 10 s and was killed).
  int Stop() {
    if (pid_ <= 0 || exited_) return status_;
    kill(pid_, SIGTERM);
    int raw = 0;
    for (int i = 0; i < 1000; ++i) {
      if (waitpid(pid_, &raw, WNOHANG) == pid_) {
        exited_ = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &raw, 0);
      exited_ = true;
      status_ = -1;
    } else {
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    // The child's end closes the pipe, so the reader runs dry and finishes. Joining before the
    // close keeps the descriptor valid for it, and makes output() complete after Stop.
    if (reader_.joinable()) reader_.join();
    close(fd_);
    return status_;
  }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  int port_ = 0;
  bool exited_ = false;
  int status_ = -1;
  mutable std::mutex mutex_;
  std::string output_;
  std::thread reader_;
};

}  // namespace plateful::testing

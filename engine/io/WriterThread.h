#pragma once
// The one background thread that does the disk writes of every LineWriter. One shared thread
// rather than one per writer: a game has a handful of log files open at once and they share one
// disk, so more threads would only contend; one first-in-first-out queue also keeps each
// writer's chunks in the order they were handed over.
// The browser build has no threads: there the jobs run at once on the caller's thread, still in
// the order they were posted (the files live in memory until the browser's storage is synced).

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class WriterThread {
 public:
  // The shared thread, started on first use and joined at program exit after it has run
  // every job still queued.
  static WriterThread& Instance();

  WriterThread(const WriterThread&) = delete;
  WriterThread& operator=(const WriterThread&) = delete;
  ~WriterThread();

  // Queues `job` to run on the background thread after every job queued before it.
  // Never waits for the disk.
  void Post(std::function<void()> job);
  // Waits until every job queued before the call has run. For the end of a run and for tests;
  // never from the background thread itself, nor from the frame.
  void WaitUntilDone();

 private:
  WriterThread();
  void Run();

  std::deque<std::function<void()>> jobs_;
#ifdef __EMSCRIPTEN__
  bool running_ = false;  // a job is running: jobs it posts wait their turn behind it
#else
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
#endif
};

}  // namespace engine

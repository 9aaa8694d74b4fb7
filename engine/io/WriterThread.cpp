/*
 * Runs posted jobs one at a time in queue order. Natively a thread sleeps in Run until Post or the
 * destructor wakes it; under Emscripten, Post itself empties the queue before returning, unless a
 * job is already running.
 */
#include "engine/io/WriterThread.h"

#include <future>

namespace engine {

WriterThread& WriterThread::Instance() {
  static WriterThread instance;
  return instance;
}

#ifdef __EMSCRIPTEN__

WriterThread::WriterThread() = default;

WriterThread::~WriterThread() = default;

void WriterThread::Post(std::function<void()> job) {
  jobs_.push_back(std::move(job));
  if (running_) return;
  Run();
}

void WriterThread::WaitUntilDone() {}

void WriterThread::Run() {
  running_ = true;
  while (!jobs_.empty()) {
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    job();
  }
  running_ = false;
}

#else

// thread_ is the last member declared, so the queue, mutex and flag exist before Run touches them.
WriterThread::WriterThread() : thread_([this] { Run(); }) {}

WriterThread::~WriterThread() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so Run cannot miss it between testing its condition and falling asleep.
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void WriterThread::Post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void WriterThread::WaitUntilDone() {
  std::promise<void> done;
  std::future<void> reached = done.get_future();
  // Being first-in-first-out, the queue reaches this marker only after the jobs posted before it.
  Post([&done] { done.set_value(); });
  reached.wait();
}

void WriterThread::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, and everything has been written
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    job();  // the disk work runs without the lock, so Post never waits for it
    lock.lock();
  }
}

#endif

}  // namespace engine

#pragma once
// A value read from the resource folder, kept until the resource root changes (then read again
// from the new root). Its reading can be started on a thread of its own ahead of the first use,
// which then takes it, waiting for the rest; a read started under another root is dropped.
// Used from the frame thread only; the read is given its root and must touch nothing the frame
// thread changes.

#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <utility>

#include "engine/resources/Resources.h"

namespace engine {

template <class T>
class ResourceRootCache {
 public:
  // `read` reads the value under the resource root it is given.
  explicit ResourceRootCache(std::function<T(const std::filesystem::path& root)> read) : read_(std::move(read)) {}

  // The current root's value: kept, taken from a read under way, or read now. The reference
  // stays valid; its value is replaced when the root changes.
  T& Get() {
    const std::filesystem::path root = Resources::root();
    if (pending_.valid()) {
      T read = pending_.get();
      if (pendingRoot_ == root) Keep(std::move(read), root);
    }
    if (!value_ || root_ != root) Keep(read_(root), root);
    return *value_;
  }

  // Starts reading the current root's value on a thread of its own. Nothing when it is kept or
  // under way already, and in the browser build (no threads): Get() then reads it.
  void StartReading() {
#ifndef __EMSCRIPTEN__
    const std::filesystem::path root = Resources::root();
    if (pending_.valid() || (value_ && root_ == root)) return;
    pendingRoot_ = root;
    pending_ = std::async(std::launch::async, read_, root);
#endif
  }

  // Keeps `value` as the current root's, in place of what the root holds (a read under way is
  // dropped).
  void Set(T value) {
    if (pending_.valid()) pending_.wait();
    pending_ = {};
    Keep(std::move(value), Resources::root());
  }

 private:
  void Keep(T value, const std::filesystem::path& root) {
    value_ = std::move(value);
    root_ = root;
  }

  std::function<T(const std::filesystem::path& root)> read_;
  std::optional<T> value_;
  std::filesystem::path root_;
  std::future<T> pending_;
  std::filesystem::path pendingRoot_;
};

}  // namespace engine

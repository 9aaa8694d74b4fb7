#pragma once
// A value, or the text of the error that prevented it. Nothing is thrown to the caller.

#include <cassert>
#include <optional>
#include <string>
#include <utility>

#include "engine/io/Status.h"

namespace engine {

template <class T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit on purpose, `return value;`
  static Result Error(std::string message) {
    Result r;
    r.message_ = std::move(message);
    return r;
  }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  // Only valid when ok().
  const T& value() const& {
    assert(ok());
    return *value_;
  }
  T& value() & {
    assert(ok());
    return *value_;
  }
  T&& value() && {
    assert(ok());
    return std::move(*value_);
  }
  T ValueOr(T fallback) const& { return ok() ? *value_ : std::move(fallback); }
  // Empty when ok.
  const std::string& message() const { return message_; }
  Status status() const { return ok() ? Status::Ok() : Status::Error(message_); }

 private:
  Result() = default;
  std::optional<T> value_;
  std::string message_;
};

}  // namespace engine

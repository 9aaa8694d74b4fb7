#pragma once
// Static members that stand for one of the current scene's RunSwitches, so the code keeps the
// syntax of a plain static field:
//   static constexpr RunSwitch<&RunSwitches::shortGames> shortGames{};
//   if (TestManager::shortGames) ...;  TestManager::shortGames = true;
// A RunSwitchView only reads: values that a single owner changes (PlaybackMode for the
// playback phase) cannot be set through it.

#include <type_traits>
#include <utility>

#include "game/core/RunSwitches.h"

namespace plateful {

// Reads and writes the field `Member` of the current RunSwitches.
template <auto Member>
class RunSwitch {
 public:
  using Value = std::remove_cvref_t<decltype(std::declval<RunSwitches&>().*Member)>;

  operator const Value&() const { return RunSwitches::current().*Member; }
  const Value& operator=(const Value& value) const { return RunSwitches::current().*Member = value; }
  friend bool operator==(const RunSwitch& s, const Value& value) { return static_cast<const Value&>(s) == value; }
};

// Reads the flag that the const member function `Reading` of the current RunSwitches gives.
template <auto Reading>
class RunSwitchView {
 public:
  operator bool() const { return (RunSwitches::current().*Reading)(); }
};

}  // namespace plateful

#pragma once
// How often and how long one screen class was shown. Writes are ignored while a recorded log is
// replayed (GameState::readOnly), so a replay never changes real progress.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Serializable.h"

namespace plateful {

class ScreenStats : public engine::Serializable {
 public:
  ScreenStats() = default;
  explicit ScreenStats(std::string typeName_) : typeName(std::move(typeName_)) {}

  // Type name of the screen or mini-game class the record belongs to.
  std::string typeName;

  int32_t ViewCnt() const { return viewCnt; }
  void SetViewCnt(int32_t value);
  // One more view; a count at the largest value stays there.
  void IncreaseViewCnt();
  float ActiveDurSec() const { return activeDurSec; }
  void SetActiveDurSec(float value);

  // The record of this screen class in the game state, made on first lookup (not saved here).
  static ScreenStats& Get(std::string_view typeName);

  void Describe(engine::FieldVisitor& v) override;

  // After a read: counts that cannot be (below 0) become 0. Each repair is added to `repairs`
  // as "<typeName>.<member> <value> read as 0".
  virtual void RepairCounts(std::vector<std::string>& repairs);

  // `count` + 1, or `count` itself at the largest value: a counter never wraps.
  static int32_t CountedUp(int32_t count) { return count == std::numeric_limits<int32_t>::max() ? count : count + 1; }

 protected:
  // `count` set to 0, with its repair noted, when it is below 0.
  void RepairCount(std::string_view member, int32_t& count, std::vector<std::string>& repairs) const;

 private:
  int32_t viewCnt = 0;
  float activeDurSec = 0;
};

}  // namespace plateful

#pragma once
// How often and how long one screen class was shown. Writes are ignored while a recorded log is
// replayed (GameState::readOnly), so a replay never changes real progress.

#include <cstdint>
#include <string>
#include <string_view>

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
  float ActiveDurSec() const { return activeDurSec; }
  void SetActiveDurSec(float value);

  // The record of this screen class in the game state, made on first lookup (not saved here).
  static ScreenStats& Get(std::string_view typeName);

  void Describe(engine::FieldVisitor& v) override;

 private:
  int32_t viewCnt = 0;
  float activeDurSec = 0;
};

}  // namespace plateful

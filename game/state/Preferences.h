#pragma once
// The sound preferences, kept in the game state.

#include "engine/io/Serializable.h"

namespace plateful {

class Preferences final : public engine::Serializable {
 public:
  bool music = true;
  bool sfx = true;

  // The current game state's preferences (after a reset, the fresh state's).
  static Preferences& instance();
  static void Save();

  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace plateful

/*
 * Holds no state of its own: instance() hands out the current GameState's prefs member, and Save()
 * is GameState's save.
 */
#include "game/state/Preferences.h"

#include "engine/io/FieldVisitor.h"
#include "game/state/GameState.h"

namespace plateful {

Preferences& Preferences::instance() { return GameState::instance().prefs; }

void Preferences::Save() { GameState::Save(); }

void Preferences::Describe(engine::FieldVisitor& v) {
  v.Field("music", music);
  v.Field("sfx", sfx);
}

}  // namespace plateful

/*
 * Gives either view of the content without failing: asked for the kind it does not hold, it
 * returns a reference to a shared empty value.
 */
#include "game/minigames/ResultPanelContent.h"

namespace plateful {

const std::string& ResultPanelContent::text() const {
  static const std::string none;
  const std::string* t = std::get_if<std::string>(&value_);
  return t ? *t : none;
}

const std::vector<engine::GameObject*>& ResultPanelContent::visuals() const {
  static const std::vector<engine::GameObject*> none;
  const auto* v = std::get_if<std::vector<engine::GameObject*>>(&value_);
  return v ? *v : none;
}

}  // namespace plateful

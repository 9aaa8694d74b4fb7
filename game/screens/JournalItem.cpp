/*
 * Finds an entry's title text and dot among its children; InitComponents keeps a dot that is
 * already set.
 */
#include "game/screens/JournalItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Utils.h"

namespace plateful {

engine::Text* JournalItem::caption() const { return gameObject()->GetComponentInChildren<engine::Text>(true); }

void JournalItem::InitComponents() {
  if (!dot) dot = Utils::GetChildComponentByName<engine::Image>(this, "Dot", true);
}

}  // namespace plateful

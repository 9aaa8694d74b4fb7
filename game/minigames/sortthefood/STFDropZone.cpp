/*
 * Keeps a sorting zone's label, highlight and trigger box. CollectGraphics stores graphics and
 * colours as two lists matched by index, and Highlight reads both to tint or restore. Start fills
 * them, so a highlight before that changes nothing.
 */
#include "game/minigames/sortthefood/STFDropZone.h"

#include <string>

#include "engine/io/Debug.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace plateful {

void STFDropZone::Start() {
  Super::Start();
  CollectGraphics();
}

void STFDropZone::CollectGraphics() {
  // Must not run while the zone is highlighted: the tint would be saved as each graphic's own
  // colour.
  graphics.clear();
  orgColors.clear();
  for (engine::Graphic* graphic : GetComponentsInChildren<engine::Graphic>(true)) {
    if (graphic->IsA<engine::Text>()) continue;
    graphics.emplace_back(graphic);
    orgColors.push_back(graphic->color());
  }
}

void STFDropZone::FixMe() {
  auto* trigger = GetComponent<engine::BoxCollider2D>();
  if (!trigger) {
    engine::Debug::LogError("STFDropZone " + gameObject()->name() + " has no BoxCollider2D to fit");
    return;
  }
  const engine::Vector2 size = transform().rect().size();
  trigger->size = size;
  // A 200 by 100 zone gets the offset (100, 50), the centre of a rectangle that starts at its
  // lower-left corner.
  trigger->offset = {size.x / 2, size.y / 2};
}

void STFDropZone::SetText(const std::string& text) {
  if (auto* label = GetComponentInChildren<engine::Text>(true)) {
    label->SetText(text);
  } else {
    engine::Debug::LogError("STFDropZone " + gameObject()->name() + " has no text label for '" + text + "'");
  }
}

void STFDropZone::Highlight(bool h) {
  for (std::size_t i = 0; i < graphics.size() && i < orgColors.size(); ++i) {
    if (engine::Graphic* graphic = graphics[i].get()) graphic->SetColor(h ? highLightColor : orgColors[i]);
  }
}

}  // namespace plateful

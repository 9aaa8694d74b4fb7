#pragma once
// One chapter entry of the journal's table of contents (the entry is a button): the chapter's
// text, the mini-game it belongs to (none for the introduction) and its selection dot. The
// entry's object name is the chapter's title.

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace plateful {

class JournalItem : public engine::Component {
  PLATEFUL_COMPONENT(JournalItem, engine::Component)

  std::string textStr;
  std::optional<std::string> relatedMiniGameTypeName;
  engine::Ref<engine::Image> dot;

  // The first text below the entry (active objects only): the chapter's title.
  engine::Text* caption() const;
  // Called by the journal when it adds the entry: the dot, when the entry's template did not set
  // it, is the image "Dot" (switched-off objects too, as the building step works on a
  // switched-off template).
  void InitComponents();

  void VisitRefs(engine::RefVisitor& v) { v(dot); }
};

}  // namespace plateful

/*
 * Hands one screen's texts to a visitor; Language finds the entry by id, and the other fields are
 * its content.
 */
#include "game/localization/ScreenTexts.h"

namespace plateful {

void ScreenTexts::Describe(engine::FieldVisitor& v) {
  v.Field("id", id);
  v.Field("prettyName", prettyName);
  v.Field("speechBubbleOnStart", speechBubbleOnStart);
  v.Field("speechBubbleOnFinish", speechBubbleOnFinish);
  v.Field("journalChapterName", journalChapterName);
  v.Field("journalChapterText", journalChapterText);
}

}  // namespace plateful

#pragma once
// The texts of one screen, keyed by the screen class's type name.

#include <string>

#include "engine/io/FieldVisitor.h"
#include "engine/io/Serializable.h"

namespace plateful {

class ScreenTexts final : public engine::Serializable {
 public:
  std::string id;
  std::string prettyName;
  std::string speechBubbleOnStart;
  std::string speechBubbleOnFinish;
  std::string journalChapterName;
  std::string journalChapterText;

  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace plateful

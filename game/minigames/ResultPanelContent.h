#pragma once
// What a mini-game puts into its result panel's content area: a text (the accuracy line of the
// base), or visual objects that the panel moves into its content container (the master chef's
// plates, the activity planner's days). A value handed over for one call: it keeps no object
// alive and is not kept past ResultPanel::Show.

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {
class GameObject;
}

namespace plateful {

class ResultPanelContent {
 public:
  // Implicit, so that a text can be returned as it stands.
  ResultPanelContent(std::string text) : value_(std::move(text)) {}
  ResultPanelContent(const char* text) : value_(std::string(text ? text : "")) {}
  // One visual object: treated as a list of that one.
  explicit ResultPanelContent(engine::GameObject* visual) : value_(std::vector<engine::GameObject*>{visual}) {}
  explicit ResultPanelContent(std::vector<engine::GameObject*> visuals) : value_(std::move(visuals)) {}

  bool isText() const { return std::holds_alternative<std::string>(value_); }
  // The text; "" for visual content.
  const std::string& text() const;
  // The visual objects; empty for a text.
  const std::vector<engine::GameObject*>& visuals() const;

 private:
  std::variant<std::string, std::vector<engine::GameObject*>> value_;
};

}  // namespace plateful

#include "game/minigames/masterchef/MCResultLayout.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/minigames/masterchef/MCPlate.h"
#include "game/minigames/masterchef/MCResultSet.h"
#include "game/minigames/masterchef/MCResultText.h"
#include "game/minigames/masterchef/MasterChef.h"

namespace plateful {

using engine::UiFactory;
using engine::Vector2;

namespace {

constexpr float kGap = 10;
constexpr float kColumnGap = 16;
constexpr float kGroupNamesMargin = 16;
constexpr float kRowSpacing = 0.85f;
constexpr float kFar = 100000;
constexpr float kBoxBelowRows = 24;

void PlaceBottomLeft(engine::GameObject* object, Vector2 bottomLeft, Vector2 size) {
  UiFactory::Place(object, {0, 0}, {0, 0}, bottomLeft, size, {0, 0});
}

void StyleRows(engine::Text& text) {
  text.fontSize = MCResultLayout::kRowFont;
  text.lineSpacing = kRowSpacing;
  text.wrap = false;
  text.verticalAlignment = engine::VerticalAlign::Top;
}

// The meal's name may reach into the gaps beside its column, so that a long word stays whole.
void StyleCaption(engine::Text& caption) {
  caption.gameObject()->SetActive(true);
  caption.fontSize = MCResultLayout::kCaptionFont;
  caption.bestFit = false;
  caption.wrap = true;
  caption.verticalAlignment = engine::VerticalAlign::Bottom;
}

// The verdicts alone, centred in the column: the group names stand once, in front of the table.
engine::Text* StyleVerdicts(MCResultText& result) {
  if (engine::Text* names = result.paramText.get()) names->gameObject()->SetActive(false);
  engine::Text* vals = result.valText.get();
  if (vals) {
    StyleRows(*vals);
    vals->alignment = engine::TextAlign::Center;
  }
  return vals;
}

// A column from its bottom edge up: the rows of verdicts, the plate picture, the meal's name.
struct Column {
  float width = 0, pictureBottom = 0, pictureHeight = 0, captionBox = 0, rowsBox = 0;
  float pictureLift() const { return rowsBox + kGap; }  // from the column's bottom
  float captionBottom() const { return pictureLift() + pictureHeight + kGap; }
  float height() const { return captionBottom() + captionBox; }
};

}  // namespace

void MCResultLayout::LayOut(engine::GameObject& meals, engine::GameObject& total) {
  const std::vector<MCPlate*> plates = meals.GetComponentsInChildren<MCPlate>(true);
  if (plates.empty()) return;
  Column c;
  c.width = plates.front()->transform().sizeDelta().x;
  if (const engine::Image* picture = plates.front()->highlightTarget()) {
    c.pictureBottom = picture->transform().anchoredPosition().y;
    c.pictureHeight = picture->transform().sizeDelta().y;
  }
  const float captionWidth = c.width + kColumnGap;
  std::vector<engine::Text*> captions;
  const engine::Text* model = nullptr;
  for (MCPlate* plate : plates) {
    if (engine::Text* caption = plate->caption()) captions.push_back(caption);
    if (MCResultText* result = plate->resultText()) {
      StyleVerdicts(*result);
      if (!model) model = result->paramText.get();
    }
  }
  auto* totalCaption = total.GetChildComponentByName<engine::Text>(MasterChef::captionName, true);
  if (totalCaption) captions.push_back(totalCaption);
  auto* totalResult = total.GetComponentInChildren<MCResultText>(true);
  engine::Text* totalRows = totalResult ? StyleVerdicts(*totalResult) : nullptr;
  for (engine::Text* caption : captions) {
    StyleCaption(*caption);
    c.captionBox = std::max(c.captionBox, caption->PreferredLayoutSize(captionWidth).y);
  }
  // The group names, one per row: their height is the rows' (the verdict texts end in a line
  // break, which would only add an empty line below).
  std::string names;
  for (const MCResultItem& item : MCResultSet(std::vector<FoodItem*>{}, false).resultItems) {
    if (!item.hasVerdict()) continue;
    names += (names.empty() ? "" : "\n") + item.prettyParamName();
  }
  engine::GameObject* column = UiFactory::CreateObject("GroupNames", &meals);
  column->SetAsFirstSibling();
  engine::Text* text = UiFactory::CreateText("Names", column, names, kRowFont);
  if (model) {
    text->SetColor(model->color());
    text->bold = model->bold;
  }
  StyleRows(*text);
  c.rowsBox = text->PreferredLayoutSize(kFar).y;

  // The plates stand on the meals copy's bottom padding, which holds the rows: no room is lost
  // above or below the table.
  const float plateLift = c.pictureLift() - c.pictureBottom;
  for (MCPlate* plate : plates) {
    if (engine::Text* caption = plate->caption()) {
      PlaceBottomLeft(caption->gameObject(), {-kColumnGap / 2, c.captionBottom() - plateLift},
                      {captionWidth, c.captionBox});
    }
    if (MCResultText* result = plate->resultText()) {
      PlaceBottomLeft(result->gameObject(), {0, -plateLift}, {c.width, c.rowsBox});
      if (engine::Text* vals = result->valText.get()) UiFactory::Stretch(vals->gameObject());
    }
  }
  const float namesWidth = text->PreferredLayoutSize(kFar).x + kGroupNamesMargin;
  column->transform().SetSizeDelta({namesWidth, plates.front()->transform().sizeDelta().y});
  PlaceBottomLeft(text->gameObject(), {0, -plateLift}, {namesWidth, c.rowsBox});
  if (auto* row = meals.GetComponent<engine::HorizontalLayoutGroup>()) {
    row->spacing = kColumnGap;
    row->childAlignment = engine::TextAnchor::LowerCenter;
    row->padding.bottom = plateLift;
    row->padding.top = 0;
  }
  meals.transform().SetSizeDelta({meals.transform().sizeDelta().x, c.height()});
  meals.transform().SetLocalScale({kScale, kScale, 0});

  // The whole day: a column of the same height, as wide as a meal's name may be, its box around
  // it all.
  total.transform().SetSizeDelta({captionWidth, c.height()});
  total.transform().SetLocalScale({kScale, kScale, 0});
  if (totalCaption) PlaceBottomLeft(totalCaption->gameObject(), {0, c.captionBottom()}, {captionWidth, c.captionBox});
  if (totalResult) {
    // The box reaches a little below the last row, which would touch its edge otherwise.
    UiFactory::Stretch(totalResult->gameObject(), 0, 0, 0, -kBoxBelowRows);
    totalResult->gameObject()->SetAsFirstSibling();  // drawn under the caption
    if (totalRows) PlaceBottomLeft(totalRows->gameObject(), {0, kBoxBelowRows}, {captionWidth, c.rowsBox});
  }
}

}  // namespace plateful

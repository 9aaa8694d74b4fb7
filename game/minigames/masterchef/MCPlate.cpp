/*
 * Moves a plate between a large selected state and a small deselected one. SetSelected switches
 * the foods, the caption and the result text at once but only stores the target scale; Update then
 * closes in on it frame by frame, or SetTargetScaleNow jumps there. Either way the meal label is
 * updated and the game lays the plates out again after the scale is written, so that both work
 * from the new size.
 */
#include "game/minigames/masterchef/MCPlate.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/food/FoodItem.h"
#include "game/minigames/masterchef/MCResultSet.h"
#include "game/minigames/masterchef/MCResultText.h"
#include "game/minigames/masterchef/MasterChef.h"

namespace plateful {

MasterChef* MCPlate::mc() {
  if (!_mc.get()) _mc = GetComponentInParent<MasterChef>(true);
  return _mc.get();
}

engine::Text* MCPlate::caption() const { return GetComponentInChildren<engine::Text>(true); }

MCResultText* MCPlate::resultText() const { return GetComponentInChildren<MCResultText>(true); }

std::vector<FoodItem*> MCPlate::foodItems() const { return GetComponentsInChildren<FoodItem>(true); }

void MCPlate::Start() {
  Super::Start();
  highLightColor = kHighlightColor;
}

void MCPlate::SetSelected(bool selected_) {
  for (FoodItem* item : foodItems()) {
    // A food being dragged off this plate (its collider is on only then) stays enabled, or its
    // drag would never end: a second finger can select another plate mid-drag.
    const engine::BoxCollider2D* coll = item->coll.get();
    item->SetEnabled(selected_ || (coll && coll->enabled()));
  }
  targetScale = selected_ ? 1.0f : kUnselectedScale;
  selected = selected_;
  if (engine::Text* label = caption()) label->SetEnabled(selected_);
  if (selected_) {
    RefreshResultText();
  } else if (MCResultText* text = resultText()) {
    text->Hide();
  }
  // Once the plate is deselected, OnExit ignores items, so a highlight still lit would not go out
  // when the item leaves.
  Highlight(false);
  UpdateMealLabel();
}

void MCPlate::SetTargetScaleNow() {
  transform().SetLocalScale({targetScale, targetScale, transform().localScale().z});
  UpdateMealLabel();
  if (MasterChef* game = mc()) game->UpdateLayout();
}

void MCPlate::UpdateMealLabel() {
  engine::Text* label = mealLabel.get();
  if (!label) return;
  // Deselecting a plate at full size clears `selected` at once, but the label waits until Update
  // has brought the scale down to 0.25.
  const bool show = !selected && transform().localScale().x <= kUnselectedScale;
  if (label->gameObject()->activeSelf() != show) label->gameObject()->SetActive(show);
}

void MCPlate::Update() {
  const float scale = transform().localScale().x;
  if (scale == targetScale) return;
  const engine::Scene* s = scene();
  const float step = kScaleSpeed * (s ? static_cast<float>(s->deltaTime()) : 0.0f);
  // The clamp ends exactly on targetScale, which the equality test above relies on to stop. With a
  // frame of 0.1 s the step is 0.3: shrinking goes 1, 0.7, 0.4, then 0.25 instead of 0.1.
  const float next = scale < targetScale ? std::min(scale + step, targetScale) : std::max(scale - step, targetScale);
  transform().SetLocalScale({next, next, transform().localScale().z});
  UpdateMealLabel();
  if (MasterChef* game = mc()) game->UpdateLayout();
}

void MCPlate::RefreshResultText() {
  if (MCResultText* text = resultText())
    text->Show(MCResultSet(foodItems(), false), MCResultText::ValueFmt::Percent, false);
}

engine::Image* MCPlate::highlightTarget() const { return GetComponentInChildren<engine::Image>(true); }

void MCPlate::OnEnter(Draggable& item) {
  if (selected) Super::OnEnter(item);
}

void MCPlate::OnExit(Draggable& item) {
  if (selected) Super::OnExit(item);
}

void MCPlate::DropItem(Draggable& item) {
  Super::DropItem(item);
  item.SetParent(gameObject());
  auto* fi = dynamic_cast<FoodItem*>(&item);
  // A scaleDown food gets 140 by 140 instead of 200 by 200; an item that is no FoodItem, or one
  // without data, keeps the full size.
  const float f = fi && fi->data && fi->data->scaleDown ? kScaleDownFactor : 1.0f;
  item.SetSizeDelta({kItemSize.x * f, kItemSize.y * f, 0});
  // Dropped while the plate still grows, the item would keep the plate's passing scale as its
  // own and end up too big.
  if (item.transform().localScale() != engine::Vector3::One()) item.SetLocalScale(engine::Vector3::One());
}

void MCPlate::OnPointerClick(engine::PointerEventData&) {
  if (MasterChef* game = mc()) game->SetCurPlate(this, true);
}

}  // namespace plateful

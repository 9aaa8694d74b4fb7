/*
 * Builds the pieces of a sorting screen into a parent the caller supplies. MakeZone does most of
 * the work: it turns a layout measured from the picture's corner into one measured from the
 * trigger's corner, then hangs the picture, label and arrow target on the zone object. SpawnPoint
 * and Container add small marker objects whose position matters, not their size. Everything
 * returned is a plain pointer owned by the parent's tree.
 */
#include "game/templates/SortingZoneParts.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/food/FoodItemContainer.h"
#include "game/minigames/sortthefood/STFDropZone.h"
#include "game/screens/AlterableScreenImage.h"
#include "game/widgets/ArrowTarget.h"

namespace plateful {

using engine::UiFactory;

namespace {
// The markers (spawn point, arrow target) are small: only their place counts.
constexpr engine::Vector2 kMarkerSize{10, 10};
// The arrow points at the zone a little inside its picture's left edge.
constexpr float kArrowTargetInset = 10;
// The label's smallest font, as a share of its size (the longest Swedish food name must fit on
// one line), and its dark shadow.
constexpr float kLabelMinShare = 0.5f;
constexpr engine::Vector2 kLabelShadowOffset{3, -3};
// Ten items a row, 100 apart, at 0.4: the overview's rows fit in 400 × 400 left of the screen.
constexpr engine::Vector2 kContainerAt{-1000, -100};
}  // namespace

// The zone object takes the core's rectangle, not the picture's, and its children are placed from
// the core's corner. Example: a 400 × 300 picture at (100, 50) with a 200 × 100 core centred at
// (200, 120) gives a zone at (200, 120) and picture0 = (-100, -70), which puts the picture back at
// (100, 50). Children laid out without picture0 would be shifted by that difference.
SortingZoneParts::Zone SortingZoneParts::MakeZone(const std::string& name, engine::GameObject* parent,
                                                  const ZoneLayout& layout, const std::string& pictureName,
                                                  const std::string& folder, const TemplateContext& ctx,
                                                  const std::string& labelName) {
  const engine::Vector2 core = layout.coreSize;
  const engine::Vector2 coreBottomLeft{layout.bottomLeft.x + layout.coreCentre.x - core.x / 2,
                                       layout.bottomLeft.y + layout.coreCentre.y - core.y / 2};
  // The picture's bottom-left corner seen from the zone's origin.
  const engine::Vector2 picture0{layout.bottomLeft.x - coreBottomLeft.x, layout.bottomLeft.y - coreBottomLeft.y};

  engine::GameObject* object = UiFactory::CreateObject(name, parent);
  UiFactory::Place(object, {0, 0}, {0, 0}, coreBottomLeft, core, {0, 0});
  auto* trigger = object->AddComponent<engine::BoxCollider2D>();
  trigger->isTrigger = true;
  trigger->size = core;
  // The object's pivot is its bottom-left corner while a box is centred on its offset, so half the
  // size is needed to make the trigger cover the rectangle exactly.
  trigger->offset = {core.x / 2, core.y / 2};
  auto* zone = object->AddComponent<STFDropZone>();
  zone->highLightColor = kHighlight;

  const InterfaceArt::Palette& p = ctx.palette();
  bool loaded = false;
  AlterableScreenImage* picture =
      TemplateKit::Picture(pictureName, object, folder, ctx, InterfaceArt::Panel(), p.button, false, &loaded);
  if (!loaded) {
    picture->type = engine::ImageType::Sliced;
    picture->preserveAspect = false;
  }
  picture->raycastTarget = false;
  UiFactory::Place(picture->gameObject(), {0, 0}, {0, 0}, picture0, layout.size, {0, 0});

  engine::Text* label = TemplateKit::Label(labelName, object, "", layout.fontSize, p.ink, true);
  label->alignment = engine::TextAlign::Center;
  label->verticalAlignment = engine::VerticalAlign::Middle;
  // A long name shrinks to fit the label's box, down to half the laid-out size: 48 may fall to 24.
  label->bestFit = true;
  label->minSize = layout.fontSize * kLabelMinShare;
  UiFactory::Place(label->gameObject(), {0, 0}, {0, 0},
                   {picture0.x + layout.labelBottomLeft.x, picture0.y + layout.labelBottomLeft.y}, layout.labelSize,
                   {0, 0});
  auto* shadow = label->gameObject()->AddComponent<engine::Shadow>();
  shadow->effectColor = engine::Color(p.ink.r, p.ink.g, p.ink.b, 0.85f);
  shadow->effectDistance = kLabelShadowOffset;

  engine::GameObject* target = UiFactory::CreateObject("ArrowTarget", object);
  // Halfway up the picture, not the core, so the arrow stays centred on what the player sees even
  // when the core lies off-centre.
  UiFactory::Place(target, {0, 0}, {0, 0}, {picture0.x + kArrowTargetInset, picture0.y + layout.size.y / 2},
                   kMarkerSize);
  target->AddComponent<ArrowTarget>()->direction = Arrow::Direction::Right;
  // The pointers let the caller adjust or fill the parts, such as the label, which is built empty.
  return {zone, picture, label};
}

engine::GameObject* SortingZoneParts::SpawnPoint(engine::GameObject* screen, engine::Vector2 position) {
  engine::GameObject* spawn = UiFactory::CreateObject("SpawnPoint", screen);
  UiFactory::Place(spawn, {0, 0}, {0, 0}, position, kMarkerSize);
  return spawn;
}

engine::GameObject* SortingZoneParts::Container(engine::GameObject* screen) {
  engine::GameObject* container = UiFactory::CreateObject("FoodItemContainer", screen);
  // Anchored to the screen's top left corner, so the offset means 1000 units left of the screen's
  // edge and 100 below its top, whatever the screen's width.
  UiFactory::Place(container, {0, 1}, {0, 1}, kContainerAt, kMarkerSize);
  // Everything inside shrinks with it: a 220-unit item measures 88 here before its own scale, and
  // a spacing of 100 becomes 40, so ten items take 400 units.
  container->transform().SetLocalScale({kContainerScale, kContainerScale, 1});
  container->AddComponent<FoodItemContainer>();
  return container;
}

}  // namespace plateful

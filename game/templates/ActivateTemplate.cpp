#include "game/templates/ActivateTemplate.h"

#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/minigames/activate/Activate.h"
#include "game/minigames/activate/ActivityDay.h"
#include "game/minigames/activate/ActivitySlot.h"
#include "game/minigames/activate/ActivitySlotContainer.h"
#include "game/screens/AlterableScreenImage.h"
#include "game/templates/ActivityTemplate.h"
#include "game/templates/ScreenTemplate.h"
#include "game/widgets/GridScroll.h"

namespace plateful {

using engine::UiFactory;
using engine::Vector2;

namespace {
// Layout at the reference resolution, in layout units from the bottom-left. The days fill the
// top of the play area left of the top bar's buttons (the selected one at full size, the others
// at half), the shelf the bottom; Done waits at the right between them.
// One day, from its bottom-left corner: the caption across the top, three slots, the result.
// The result panel shows the days at Activate's result scale (0.5): the result text's two lines
// ("100 % av en" / "aktiv dag") must fit below the slots, inside the frame's border, at a size
// still readable there (40 × 0.5 = 20 px at 1920 × 1080).
constexpr Vector2 kDaySize{280, 600};
constexpr float kDayPadding = 8;
constexpr float kCaptionHeight = 56;
constexpr float kCaptionFontSize = 38;
constexpr Vector2 kSlotSize{230, ActivityTemplate::kSize.y};
constexpr float kSlotsTop = kDaySize.y - 2 * kDayPadding - kCaptionHeight;
constexpr float kSlotGap = 4;
constexpr float kSlotCaptionFontSize = 26;
constexpr float kSlotsBottom =
    kSlotsTop - Activate::kSlotsPerDay * kSlotSize.y - (Activate::kSlotsPerDay - 1) * kSlotGap;
// Clear of the frame's border and the shadow at its bottom and right (at 0.5: 11 and 13 px).
constexpr Vector2 kResultAt{22, 26};
constexpr Vector2 kResultSize{kDaySize.x - 2 * kResultAt.x, kSlotsBottom - kResultAt.y - 4};
constexpr float kResultFontSize = 40;
constexpr float kResultLineSpacing = 0.72f;
// The row is wide enough for five days at full size, as the result panel shows them; its top
// edge lies level with the top bar's buttons.
constexpr float kDaySpacing = 24;
constexpr float kDaysTop = 1050;
constexpr Vector2 kDaysSize{5 * kDaySize.x + 4 * kDaySpacing, kDaySize.y};
constexpr Vector2 kDaysAt{620, kDaysTop - kDaySize.y};
// The shelf: three rows of five cards in view, the buttons to their right.
constexpr Vector2 kShelfAt{620, 20};
constexpr float kShelfSpacing = 16;
constexpr float kShelfRowsInView = 3;
constexpr float kShelfPadding = 8;
constexpr Vector2 kViewportSize{
    ActivateTemplate::kShelfColumns * ActivityTemplate::kSize.x +
        (ActivateTemplate::kShelfColumns - 1) * kShelfSpacing + 2 * kShelfPadding,
    kShelfRowsInView* ActivityTemplate::kSize.y + (kShelfRowsInView - 1) * kShelfSpacing + 2 * kShelfPadding};
constexpr float kShelfButtonGap = 30;
constexpr Vector2 kDoneAt{1650, 450};
constexpr Vector2 kDoneSize{260, 150};
const engine::Color kSlotCaptionInk = engine::Color::FromBytes(90, 96, 120);

engine::Text* CentredLabel(const std::string& name, engine::GameObject* parent, float size, engine::Color color,
                           Vector2 at, Vector2 box) {
  engine::Text* text = TemplateKit::Label(name, parent, "", size, color, true);
  text->alignment = engine::TextAlign::Center;
  text->verticalAlignment = engine::VerticalAlign::Middle;
  text->bestFit = true;
  text->minSize = size * 0.6f;
  UiFactory::Place(text->gameObject(), {0, 0}, {0, 0}, at, box, {0, 0});
  return text;
}

void MakeSlot(int i, engine::GameObject* day, const std::string& folder, const TemplateContext& ctx) {
  const float top = kSlotsTop - static_cast<float>(i) * (kSlotSize.y + kSlotGap);
  engine::GameObject* slot = UiFactory::CreateObject("Slot", day);
  UiFactory::Place(slot, {0, 0}, {0, 0}, {kDaySize.x / 2, top - kSlotSize.y / 2}, kSlotSize);
  bool loaded = false;
  AlterableScreenImage* picture =
      TemplateKit::Picture("Slot", slot, folder, ctx, InterfaceArt::Panel(), ctx.palette().background, true, &loaded);
  picture->raycastTarget = false;
  UiFactory::Stretch(picture->gameObject());
  CentredLabel("SlotCaption", slot, kSlotCaptionFontSize, kSlotCaptionInk, {10, 10}, {kSlotSize.x - 20, 40});
  engine::GameObject* container = UiFactory::CreateObject("Container", slot);
  UiFactory::Place(container, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, ActivityTemplate::kSize);
  container->AddComponent<ActivitySlotContainer>();
  // Sized from the slot's rectangle in its first frames.
  auto* trigger = slot->AddComponent<engine::BoxCollider2D>();
  trigger->isTrigger = true;
  trigger->size = {0, 0};
  slot->AddComponent<ActivitySlot>();
}

void MakeDay(engine::GameObject* container, const std::string& folder, const TemplateContext& ctx) {
  const InterfaceArt::Palette& p = ctx.palette();
  engine::GameObject* day = UiFactory::CreateObject("Day", container);
  UiFactory::Place(day, {0, 1}, {0, 1}, {kDaySize.x / 2, 0}, kDaySize, {0.5f, 1});
  // The picture takes the day's taps.
  AlterableScreenImage* picture = TemplateKit::Picture("Day", day, folder, ctx, InterfaceArt::Panel(), p.button, true);
  UiFactory::Stretch(picture->gameObject());
  CentredLabel("Caption", day, kCaptionFontSize, p.ink, {kDayPadding, kDaySize.y - kCaptionHeight - kDayPadding},
               {kDaySize.x - 2 * kDayPadding, kCaptionHeight});
  for (int i = 0; i < Activate::kSlotsPerDay; ++i) MakeSlot(i, day, folder, ctx);
  // Two lines at a fixed size: the percentage must stay readable in the result panel.
  // Regular weight: bold would not keep "100 % av en" on one line in the panel.
  engine::Text* result = CentredLabel("ResultText", day, kResultFontSize, p.ink, kResultAt, kResultSize);
  result->bestFit = false;
  result->bold = false;
  result->lineSpacing = kResultLineSpacing;
  day->AddComponent<ActivityDay>();
}

void MakeShelf(engine::GameObject* screen, const std::string& folder, const TemplateContext& ctx) {
  const InterfaceArt::Palette& p = ctx.palette();
  engine::GameObject* shelf = UiFactory::CreateObject("Shelf", screen);
  UiFactory::Place(shelf, {0, 0}, {0, 0}, kShelfAt,
                   {kViewportSize.x + kShelfButtonGap + TemplateKit::kTouchTarget, kViewportSize.y}, {0, 0});
  engine::Image* viewport = UiFactory::CreateImage("Viewport", shelf, engine::Color(1, 1, 1, 0.55f));
  viewport->sprite = InterfaceArt::Panel();
  viewport->type = engine::ImageType::Sliced;
  viewport->raycastTarget = false;
  viewport->gameObject()->AddComponent<engine::RectMask>();
  // Both pivots at the top-left corner: the content's local y is then its scroll position.
  UiFactory::Place(viewport->gameObject(), {0, 0}, {0, 0}, {0, kViewportSize.y}, kViewportSize, {0, 1});
  engine::GameObject* content = UiFactory::CreateObject("Content", viewport->gameObject());
  UiFactory::Place(content, {0, 1}, {1, 1}, {0, 0}, {0, kViewportSize.y}, {0, 1});
  auto* grid = content->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = ActivityTemplate::kSize;
  grid->spacing = {kShelfSpacing, kShelfSpacing};
  grid->constraint = engine::GridConstraint::FixedColumnCount;
  grid->constraintCount = ActivateTemplate::kShelfColumns;
  grid->padding = {kShelfPadding, kShelfPadding, kShelfPadding, kShelfPadding};
  content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;
  for (auto [name, up] : {std::pair{"ButtonUp", true}, std::pair{"ButtonDown", false}}) {
    engine::Button* b = TemplateKit::IconButton(name, shelf, folder, ctx, InterfaceArt::ArrowIcon(up), p.accent);
    UiFactory::Place(b->gameObject(), {0, 0}, {0, 0},
                     {kViewportSize.x + kShelfButtonGap, up ? kViewportSize.y - TemplateKit::kTouchTarget : 0.0f},
                     {TemplateKit::kTouchTarget, TemplateKit::kTouchTarget}, {0, 0});
  }
  shelf->AddComponent<GridScroll>();
}
}  // namespace

std::unique_ptr<engine::GameObject> ActivateTemplate::Build(const TemplateContext& ctx) {
  ScreenTemplate<Activate> t(ctx);
  engine::GameObject* screen = t.root();
  const std::string& folder = t.folder();

  engine::GameObject* days = UiFactory::CreateObject(std::string(Activate::daysContainerName), screen);
  UiFactory::Place(days, {0, 0}, {0, 0}, kDaysAt, kDaysSize, {0, 0});
  auto* row = days->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = kDaySpacing;
  row->childAlignment = engine::TextAnchor::UpperLeft;
  row->childScaleWidth = true;
  row->childScaleHeight = true;
  MakeDay(days, folder, ctx);

  MakeShelf(screen, folder, ctx);

  engine::Button* done = TemplateKit::IconButton(std::string(Activate::doneButtonName), screen, folder, ctx,
                                                 InterfaceArt::PlayIcon(), ctx.palette().accent);
  UiFactory::Place(done->gameObject(), {0, 0}, {0, 0}, kDoneAt, kDoneSize, {0, 0});
  return t.Finish();
}

}  // namespace plateful

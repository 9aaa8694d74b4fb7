/*
 * Builds the top bar in code as a detached tree and hands its root to the caller. The root gets
 * its Canvas and the TopCanvas component first; each button is then hung under the root and stored
 * in that component's field. Positions come from a slot number, and the arrow's layer is added
 * last, after the buttons.
 */
#include "game/templates/TopCanvasTemplate.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "game/screens/TopCanvas.h"

namespace plateful {

using engine::UiFactory;

namespace {
// Layout at the reference resolution, in layout units: the buttons in a row from the top right
// corner inwards, the journal's two buttons in one place.
constexpr float kMargin = TemplateKit::kTopBarMargin, kButtonGap = 24;
constexpr int kSettingsSlot = 0, kJournalSlot = 1;
}  // namespace

std::unique_ptr<engine::GameObject> TopCanvasTemplate::Build(const TemplateContext& ctx) {
  auto root = engine::GameObject::CreateDetached("TopCanvas");
  engine::GameObject* bar = root.get();
  UiFactory::Stretch(bar);
  auto* canvas = bar->AddComponent<engine::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = kSortingOrder;
  auto* top = bar->AddComponent<TopCanvas>();
  const std::string folder = TemplateKit::InterfaceFolder("TopCanvas");
  const InterfaceArt::Palette& p = ctx.palette();
  const float size = TemplateKit::kTouchTarget;
  // The offset runs left from the corner: were the size 100, slot 0 would sit at -kMargin and slot
  // 1 at -kMargin - 124.
  auto placeTopRight = [&](engine::Button* b, int slot) {
    UiFactory::Place(b->gameObject(), {1, 1}, {1, 1},
                     {-kMargin - static_cast<float>(slot) * (size + kButtonGap), -kMargin}, {size, size}, {1, 1});
  };
  top->btnSettings = TemplateKit::IconButton("ButtonSettings", bar, folder, ctx, InterfaceArt::GearIcon(), p.accent);
  placeTopRight(top->btnSettings.get(), kSettingsSlot);
  top->btnJournal = TemplateKit::IconButton("ButtonJournal", bar, folder, ctx, InterfaceArt::BookIcon(), p.accent);
  placeTopRight(top->btnJournal.get(), kJournalSlot);
  top->btnJournalClose =
      TemplateKit::IconButton("ButtonJournalClose", bar, folder, ctx, InterfaceArt::CloseIcon(), p.accent);
  placeTopRight(top->btnJournalClose.get(), kJournalSlot);
  // Both journal buttons lie in slot 1, so only one may be switched on at a time; the bar starts
  // with ButtonJournal.
  top->btnJournalClose->gameObject()->SetActive(false);
  engine::GameObject* arrowPlace = UiFactory::CreateObject("ArrowPlace", bar);
  UiFactory::Stretch(arrowPlace);
  return root;
}

}  // namespace plateful

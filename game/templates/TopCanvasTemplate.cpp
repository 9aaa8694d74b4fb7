#include "game/templates/TopCanvasTemplate.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "game/screens/TopCanvas.h"

namespace plateful {

using engine::UiFactory;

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
  const float size = TemplateKit::kTouchTarget, margin = 28;
  auto placeTopRight = [&](engine::Button* b, int slot) {
    UiFactory::Place(b->gameObject(), {1, 1}, {1, 1}, {-margin - static_cast<float>(slot) * (size + 24), -margin},
                     {size, size}, {1, 1});
  };
  top->btnSettings =
      TemplateKit::IconButton("ButtonSettings", bar, folder, ctx, InterfaceArt::GearIcon(), p.accent);
  placeTopRight(top->btnSettings.get(), 0);
  top->btnJournal =
      TemplateKit::IconButton("ButtonJournal", bar, folder, ctx, InterfaceArt::BookIcon(), p.accent);
  placeTopRight(top->btnJournal.get(), 1);
  top->btnJournalClose = TemplateKit::IconButton("ButtonJournalClose", bar, folder, ctx,
                                                 InterfaceArt::CloseIcon(), p.accent);
  placeTopRight(top->btnJournalClose.get(), 1);
  top->btnJournalClose->gameObject()->SetActive(false);
  engine::GameObject* arrowPlace = UiFactory::CreateObject("ArrowPlace", bar);
  UiFactory::Stretch(arrowPlace);
  return root;
}

}  // namespace plateful

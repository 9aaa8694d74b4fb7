#include "game/templates/TestManagerTemplate.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/screens/TestManager.h"
#include "game/templates/PanelParts.h"

namespace plateful {

using engine::UiFactory;

std::unique_ptr<engine::GameObject> TestManagerTemplate::Build(const TemplateContext& ctx) {
  auto root = PanelParts::ModalRoot("TestManager");
  auto* menu = root->AddComponent<TestManager>();
  const InterfaceArt::Palette& p = ctx.palette();
  const std::string folder = TemplateKit::InterfaceFolder("Dialogs");
  engine::GameObject* card = PanelParts::Card(root.get(), folder, ctx, {1100, 1000})->gameObject();
  engine::Text* header = TemplateKit::Label("Header", card, "Test menu", 60, p.ink, true);
  UiFactory::Place(header->gameObject(), {0, 1}, {1, 1}, {0, -50}, {-300, 90}, {0.5f, 1});
  header->alignment = engine::TextAlign::Center;

  engine::GameObject* content = UiFactory::CreateObject("Content", card);
  UiFactory::Stretch(content, 90, 90, 170, 60);
  auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
  column->spacing = 20;
  column->childControlWidth = true;
  column->childForceExpandWidth = true;
  menu->contentPanel = content;

  engine::GameObject* templates = UiFactory::CreateObject("Templates", card);
  templates->SetActive(false);
  engine::Button* button = UiFactory::CreateButton("ButtonTemplate", templates, "", InterfaceArt::Panel(), p.button);
  button->gameObject()->transform().SetSizeDelta({900, 130});
  if (auto* caption = button->gameObject()->GetComponentInChildren<engine::Text>(true)) {
    caption->fontSize = 52;
    caption->bold = true;
    caption->SetColor(p.inkOnButton);
  }
  engine::Toggle* toggle = UiFactory::CreateToggle("ToggleTemplate", templates, "", InterfaceArt::Panel(), false);
  toggle->gameObject()->transform().SetSizeDelta({900, 130});
  menu->buttonTemplate = button;
  menu->toggleTemplate = toggle;
  if (auto* label = toggle->gameObject()->GetComponentInChildren<engine::Text>(true)) {
    label->fontSize = 52;
    label->SetColor(p.ink);
    UiFactory::Stretch(label->gameObject(), 130, 0, 0, 0);
  }
  // A big box in the art set's colours, visible on a white card.
  if (engine::GameObject* box = toggle->gameObject()->Find("Background")) {
    UiFactory::Place(box, {0, 0.5f}, {0, 0.5f}, {50, 0}, {100, 100});
    box->GetComponent<engine::Image>()->SetColor(p.buttonLocked);
    if (engine::GameObject* check = box->Find("Checkmark")) {
      check->GetComponent<engine::Image>()->SetColor(p.accent);
      UiFactory::Stretch(check, 16, 16, 16, 16);
    }
  }

  engine::Button* close = PanelParts::PictureButton("ButtonClose", card, TemplateKit::InterfaceFolder("SettingsPanel"),
                                                    "ButtonClose", ctx, InterfaceArt::CloseIcon(), p.buttonLocked,
                                                    {150, 150});
  UiFactory::Place(close->gameObject(), {1, 1}, {1, 1}, {-30, -30}, {150, 150}, {1, 1});
  menu->btnClose = close;
  return root;
}

}  // namespace plateful

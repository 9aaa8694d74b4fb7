#include "game/templates/MenuMiniGameTemplate.h"

#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/Paths.h"
#include "game/localization/Language.h"
#include "game/log/LogManager.h"
#include "game/screens/AlterableScreenImage.h"
#include "game/screens/ButtonMiniGame.h"
#include "game/screens/MenuMiniGame.h"
#include "game/screens/MiniGameButtonPanel.h"
#include "game/widgets/LumoScroll.h"

namespace plateful {

using engine::UiFactory;

std::unique_ptr<engine::GameObject> MenuMiniGameTemplate::Build(const TemplateContext& ctx) {
  auto root = engine::GameObject::CreateDetached("MenuMiniGame");
  engine::GameObject* screen = root.get();
  UiFactory::Stretch(screen);
  auto* menu = screen->AddComponent<MenuMiniGame>();
  menu->graphicAlternative = ctx.graphicAlternative;
  screen->AddComponent<LogManager>();
  const std::string folder = std::string(Paths::graphicsInterface) + "MenuMiniGame";
  const InterfaceArt::Palette& p = ctx.palette();
  TemplateKit::Background(screen, folder, ctx);

  const float left = TemplateKit::kPlayAreaLeft, top = 40;
  engine::Text* title =
      TemplateKit::Label("Title", screen, ctx.language->GetScreenTexts("MenuMiniGame").prettyName, 96, p.ink, true);
  title->verticalAlignment = engine::VerticalAlign::Middle;
  UiFactory::PlaceTopLeft(title->gameObject(), {left, top}, {900, 110});

  // The list: right of the mascot, below the title and the top bar, with room for the push
  // buttons on its right.
  const float listTop = TemplateKit::kTopBarHeight, listBottom = 30, buttonColumn = 170;
  engine::ScrollRect* scroll = UiFactory::CreateScrollView("ButtonPanel", screen, InterfaceArt::Panel());
  engine::GameObject* panel = scroll->gameObject();
  panel->GetComponent<engine::Image>()->SetColor(engine::Color(1, 1, 1, 0));
  UiFactory::Place(panel, {0, 0}, {1, 1}, {(left - buttonColumn - 20) / 2, (listBottom - listTop) / 2},
                   {-(left + buttonColumn + 20), -(listTop + listBottom)});
  scroll->decelerationRate = 0.2f;
  engine::GameObject* viewport = scroll->viewport.get();
  UiFactory::Stretch(viewport);
  engine::GameObject* content = scroll->content.get();
  auto* list = content->AddComponent<engine::VerticalLayoutGroup>();
  list->spacing = 28;
  list->padding = {16, 16, 16, 24};
  list->childControlWidth = true;
  list->childForceExpandWidth = true;
  content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;
  panel->AddComponent<LumoScroll>();
  auto* buttons = panel->AddComponent<MiniGameButtonPanel>();
  // The button template lives in the resource store for the whole run, outside every scene.
  buttons->buttonPrefab = const_cast<engine::GameObject*>(engine::Resources::LoadTemplate(ButtonMiniGameTemplate::kPath));
  menu->miniGameButtonPanel = buttons;

  for (auto [name, down] : {std::pair{"FadeTop", false}, std::pair{"FadeBottom", true}}) {
    // The colour behind each edge: the plain background at the top, the band at the bottom.
    engine::Image* fade = UiFactory::CreateImage(name, viewport, down ? p.backgroundBand : p.background);
    fade->sprite = InterfaceArt::Fade(!down);
    fade->raycastTarget = false;
    UiFactory::Place(fade->gameObject(), {0, down ? 0.0f : 1.0f}, {1, down ? 0.0f : 1.0f}, {0, 0}, {0, 90},
                     {0.5f, down ? 0.0f : 1.0f});
  }
  for (auto [name, up] : {std::pair{"ButtonUp", true}, std::pair{"ButtonDown", false}}) {
    engine::Button* b = TemplateKit::IconButton(name, panel, up ? "IconUp" : "IconDown", folder, ctx,
                                                InterfaceArt::ArrowIcon(up), p.accent);
    UiFactory::Place(b->gameObject(), {1, up ? 1.0f : 0.0f}, {1, up ? 1.0f : 0.0f}, {buttonColumn, 0},
                     {TemplateKit::kTouchTarget, TemplateKit::kTouchTarget}, {1, up ? 1.0f : 0.0f});
  }
  return root;
}

std::unique_ptr<engine::GameObject> ButtonMiniGameTemplate::Build(const TemplateContext& ctx) {
  const InterfaceArt::Palette& p = ctx.palette();
  auto root = engine::GameObject::CreateDetached("ButtonMiniGame");
  engine::GameObject* o = root.get();
  o->transform().SetSizeDelta({1000, 160});
  auto* image = o->AddComponent<engine::Image>();
  image->sprite = InterfaceArt::Panel();
  image->type = engine::ImageType::Sliced;
  image->SetColor(p.button);
  auto* shadow = o->AddComponent<engine::Shadow>();
  shadow->effectColor = engine::Color(0.1f, 0.1f, 0.2f, 0.22f);
  shadow->effectDistance = {0, -8};
  auto* button = o->AddComponent<engine::Button>();
  button->targetGraphic = image;
  // Locked games turn an opaque grey, so their white text stays readable.
  button->colors.disabledColor = engine::Color(0.66f, 0.68f, 0.72f, 1);
  o->AddComponent<ButtonMiniGame>();

  const float badge = 120, textLeft = 190, boxWidth = 270;
  engine::Image* badgeImage = UiFactory::CreateImage("Badge", o, p.accent);
  badgeImage->sprite = InterfaceArt::Circle();
  badgeImage->raycastTarget = false;
  UiFactory::Place(badgeImage->gameObject(), {0, 0.5f}, {0, 0.5f}, {40, 0}, {badge, badge}, {0, 0.5f});
  engine::Image* play = UiFactory::CreateImage("BadgeIcon", badgeImage->gameObject(), p.inkOnButton);
  play->sprite = InterfaceArt::PlayIcon();
  play->raycastTarget = false;
  UiFactory::Stretch(play->gameObject(), 26, 18, 24, 24);
  engine::Image* lock = UiFactory::CreateImage("Lock", o, engine::Color::FromBytes(90, 96, 110));
  lock->sprite = InterfaceArt::Circle();
  lock->raycastTarget = false;
  UiFactory::Place(lock->gameObject(), {0, 0.5f}, {0, 0.5f}, {40, 0}, {badge, badge}, {0, 0.5f});
  engine::Image* lockIcon = UiFactory::CreateImage("LockIcon", lock->gameObject(), engine::Color::White());
  lockIcon->sprite = InterfaceArt::LockIcon();
  lockIcon->raycastTarget = false;
  UiFactory::Stretch(lockIcon->gameObject(), 20, 20, 18, 22);

  engine::Text* caption = TemplateKit::Label("Caption", o, "", 64, p.inkOnButton, true);
  UiFactory::Place(caption->gameObject(), {0, 1}, {1, 1}, {(textLeft - boxWidth - 40) / 2, -16},
                   {-(textLeft + boxWidth + 40), 70}, {0.5f, 1});
  engine::Image* stars = UiFactory::CreateImage("Stars", o, engine::Color::White());
  stars->preserveAspect = true;
  stars->raycastTarget = false;
  UiFactory::Place(stars->gameObject(), {0, 0}, {0, 0}, {textLeft, 10}, {300, 60}, {0, 0});

  engine::Image* box = UiFactory::CreateImage("TimeBox", o, engine::Color(1, 1, 1, 0.22f));
  box->sprite = InterfaceArt::Panel();
  box->type = engine::ImageType::Sliced;
  box->raycastTarget = false;
  UiFactory::Place(box->gameObject(), {1, 0.5f}, {1, 0.5f}, {-28, 0}, {boxWidth, 100}, {1, 0.5f});
  engine::Image* clock = UiFactory::CreateImage("ClockIcon", box->gameObject(), p.inkOnButton);
  clock->sprite = InterfaceArt::ClockIcon();
  clock->raycastTarget = false;
  UiFactory::Place(clock->gameObject(), {0, 0.5f}, {0, 0.5f}, {14, 0}, {70, 70}, {0, 0.5f});
  engine::Text* time = TemplateKit::Label("Time", box->gameObject(), "", 52, p.inkOnButton, true);
  time->alignment = engine::TextAlign::Right;
  time->verticalAlignment = engine::VerticalAlign::Middle;
  time->wrap = false;
  UiFactory::Stretch(time->gameObject(), 90, 20, 4, 4);
  box->gameObject()->SetActive(false);
  return root;
}

}  // namespace plateful

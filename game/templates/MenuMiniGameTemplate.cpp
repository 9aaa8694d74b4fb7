#include "game/templates/MenuMiniGameTemplate.h"

#include <algorithm>

#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/localization/Language.h"
#include "game/screens/AlterableScreenImage.h"
#include "game/screens/ButtonMiniGame.h"
#include "game/screens/MenuMiniGame.h"
#include "game/screens/MiniGameButtonPanel.h"
#include "game/screens/ScreenSizeManager.h"
#include "game/templates/ScreenTemplate.h"
#include "game/widgets/BackdropColour.h"
#include "game/widgets/LumoScroll.h"

namespace plateful {

using engine::UiFactory;
using engine::Vector2;

namespace {

// Layout at the reference resolution, in layout units. The menu: the title at the top left of the
// play area, the list right of the mascot and below the title and the top bar, with a column for
// the push buttons on its right.
constexpr float kLeft = TemplateKit::kPlayAreaLeft;
// As tall as a line of the title's size (1.62 times it in Andika), ending where the list begins.
constexpr Vector2 kTitleTopLeft{kLeft, 14}, kTitleSize{900, 156};
constexpr float kTitleFontSize = 96;
constexpr float kListTop = TemplateKit::kTopBarHeight, kListBottom = 30, kButtonColumn = 170, kListGap = 20;
constexpr float kListSpacing = 28;
constexpr float kScrollButtonGap = 10;
constexpr engine::RectOffset kListPadding{16, 16, 16, 24};
// The fades over the list's ends, and how far into the list each takes the background's colour.
constexpr float kFadeHeight = 90, kFadeColourDepth = 45;

// One mini-game button: the badge (or the game's icon) on the left, caption and stars right of
// it, the record box on the right.
constexpr Vector2 kButtonSize{1000, 160};
// Below the caption: room for the stars, clear of the panel picture's rim.
constexpr float kExtraHeightOnPicture = 96, kExtraHeightOnPanel = 80;
constexpr float kBadge = 120, kTextLeft = 190, kBoxWidth = 270;
constexpr Vector2 kBadgeAt{40, 0}, kIconAt{30, 0}, kIconSize{kBadge + 20, kBadge + 20};
constexpr engine::RectOffset kBadgeIconMargins{26, 18, 24, 24}, kLockIconMargins{20, 20, 18, 22};
constexpr float kCaptionFontSize = 64, kCaptionTop = -16, kCaptionHeight = 70, kCaptionGap = 40;
constexpr Vector2 kStarsSize{300, 60};
constexpr float kStarsBottomOnPicture = 24, kStarsBottomOnPanel = 10;
constexpr Vector2 kBoxAt{-28, 0}, kBoxSize{kBoxWidth, 100};
constexpr Vector2 kClockAt{14, 0}, kClockSize{70, 70};
constexpr float kTimeFontSize = 52;
constexpr engine::RectOffset kTimeMargins{90, 20, 4, 4};

}  // namespace

std::unique_ptr<engine::GameObject> MenuMiniGameTemplate::Build(const TemplateContext& ctx) {
  ScreenTemplate<MenuMiniGame> t(ctx);
  engine::GameObject* screen = t.root();
  MenuMiniGame* menu = t.screen();
  const std::string& folder = t.folder();
  const InterfaceArt::Palette& p = ctx.palette();
  menu->sfxLocked = engine::Resources::LoadAudioClip("Audio/Sfx/Locked");

  engine::Text* title = TemplateKit::Label("Title", screen, "", kTitleFontSize, p.ink, true);
  title->verticalAlignment = engine::VerticalAlign::Middle;
  UiFactory::PlaceTopLeft(title->gameObject(), kTitleTopLeft, kTitleSize);
  menu->title = title;

  engine::ScrollRect* scroll = UiFactory::CreateScrollView("ButtonPanel", screen, InterfaceArt::Panel());
  engine::GameObject* panel = scroll->gameObject();
  panel->GetComponent<engine::Image>()->SetColor(engine::Color(1, 1, 1, 0));
  UiFactory::Place(panel, {0, 0}, {1, 1}, {(kLeft - kButtonColumn - kListGap) / 2, (kListBottom - kListTop) / 2},
                   {-(kLeft + kButtonColumn + kListGap), -(kListTop + kListBottom)});
  scroll->decelerationRate = 0.2f;
  engine::GameObject* viewport = scroll->viewport.get();
  UiFactory::Stretch(viewport);
  engine::GameObject* content = scroll->content.get();
  auto* list = content->AddComponent<engine::VerticalLayoutGroup>();
  list->spacing = kListSpacing;
  list->padding = kListPadding;
  list->childControlWidth = true;
  list->childForceExpandWidth = true;
  content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;
  auto* lumo = panel->AddComponent<LumoScroll>();
  lumo->scroll = scroll;
  auto* buttons = panel->AddComponent<MiniGameButtonPanel>();
  // The button template lives in the resource store for the whole run, outside every scene.
  buttons->buttonPrefab =
      const_cast<engine::GameObject*>(engine::Resources::LoadTemplate(ButtonMiniGameTemplate::kPath));
  menu->miniGameButtonPanel = buttons;

  // The colour behind each edge: of the background picture there (worked out when the menu
  // opens, so the picture decodes then), or of the drawn background (plain at the top, the band
  // at the bottom).
  const std::optional<engine::Sprite> backgroundPicture = TemplateKit::LoadPicture(folder, "Background", ctx);
  auto* backdrop = backgroundPicture && backgroundPicture->texture ? screen->AddComponent<BackdropColour>() : nullptr;
  if (backdrop) backdrop->picture = backgroundPicture->texture;
  for (auto [name, down] : {std::pair{"FadeTop", false}, std::pair{"FadeBottom", true}}) {
    engine::Image* fade = UiFactory::CreateImage(name, viewport, down ? p.backgroundBand : p.background);
    if (backdrop) {
      const engine::Vector2 full = ScreenSizeManager::referenceResolution;
      const float edge = down ? 1 - (kListBottom + kFadeColourDepth) / full.y : (kListTop + kFadeColourDepth) / full.y;
      backdrop->targets.push_back({fade, edge, kLeft / full.x, (full.x - kButtonColumn) / full.x});
    }
    fade->sprite = InterfaceArt::Fade(!down);
    fade->raycastTarget = false;
    UiFactory::Place(fade->gameObject(), {0, down ? 0.0f : 1.0f}, {1, down ? 0.0f : 1.0f}, {0, 0}, {0, kFadeHeight},
                     {0.5f, down ? 0.0f : 1.0f});
    (down ? lumo->fadeBottom : lumo->fadeTop) = fade->gameObject();
  }
  // The scroll buttons stand left of the list, above the heart and below the bubble's usual
  // height: the settings panel hangs down the right edge and would cover them there.
  for (auto [name, up] : {std::pair{"ButtonUp", true}, std::pair{"ButtonDown", false}}) {
    engine::Button* b = TemplateKit::IconButton(name, panel, folder, ctx, InterfaceArt::ArrowIcon(up), p.accent);
    UiFactory::Place(b->gameObject(), {0, up ? 1.0f : 0.0f}, {0, up ? 1.0f : 0.0f}, {-kScrollButtonGap, 0},
                     {TemplateKit::kTouchTarget, TemplateKit::kTouchTarget}, {1, up ? 1.0f : 0.0f});
    (up ? lumo->btnUp : lumo->btnDn) = b;
  }
  return t.Finish();
}

std::unique_ptr<engine::GameObject> ButtonMiniGameTemplate::Build(const TemplateContext& ctx) {
  const InterfaceArt::Palette& p = ctx.palette();
  auto root = engine::GameObject::CreateDetached("ButtonMiniGame");
  engine::GameObject* o = root.get();
  o->transform().SetSizeDelta(kButtonSize);
  const std::string folder = TemplateKit::InterfaceFolder("MenuMiniGame");
  // The button object takes the game's name, so the picture is a child named like it: the
  // button's clear image takes the taps, the child shows the panel and the button's tints.
  o->AddComponent<engine::Image>()->SetColor(engine::Color::Clear());
  auto* image = UiFactory::CreateObject("ButtonMiniGame", o)->AddComponent<AlterableScreenImage>();
  UiFactory::Stretch(image->gameObject());
  image->raycastTarget = false;
  // The panel picture of the art set (sliced), or a rounded panel in the art set's colour.
  const bool panelPicture =
      TemplateKit::ShowPicture(image, folder, "ButtonMiniGame", ctx, InterfaceArt::Panel(), p.button);
  image->type = engine::ImageType::Sliced;
  if (!panelPicture) {
    auto* shadow = image->gameObject()->AddComponent<engine::Shadow>();
    shadow->effectColor = engine::Color(0.1f, 0.1f, 0.2f, 0.22f);
    shadow->effectDistance = {0, -8};
  }
  auto* button = o->AddComponent<engine::Button>();
  button->targetGraphic = image;
  // Locked games turn an opaque grey, so their text stays readable.
  button->colors.disabledColor = engine::Color(0.66f, 0.68f, 0.72f, 1);
  auto* miniGameButton = o->AddComponent<ButtonMiniGame>();
  miniGameButton->extraHeight = panelPicture ? kExtraHeightOnPicture : kExtraHeightOnPanel;

  // The game's icon ("Icon<Game>", set for each game when the button is refreshed); the drawn
  // badge below it stands in while the art set has no icon for the game.
  engine::Image* badgeImage = UiFactory::CreateImage("Badge", o, p.accent);
  badgeImage->sprite = InterfaceArt::Circle();
  badgeImage->raycastTarget = false;
  UiFactory::Place(badgeImage->gameObject(), {0, 0.5f}, {0, 0.5f}, kBadgeAt, {kBadge, kBadge}, {0, 0.5f});
  engine::Image* play = UiFactory::CreateImage("BadgeIcon", badgeImage->gameObject(), p.inkOnButton);
  play->sprite = InterfaceArt::PlayIcon();
  play->raycastTarget = false;
  TemplateKit::Stretch(play->gameObject(), kBadgeIconMargins);
  auto* icon = UiFactory::CreateObject("Icon", o)->AddComponent<AlterableScreenImage>();
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  UiFactory::Place(icon->gameObject(), {0, 0.5f}, {0, 0.5f}, kIconAt, kIconSize, {0, 0.5f});
  icon->gameObject()->SetActive(false);
  miniGameButton->badge = badgeImage->gameObject();
  miniGameButton->icon = icon;

  bool lockLoaded = false;
  AlterableScreenImage* lock = TemplateKit::Picture("Lock", o, folder, ctx, InterfaceArt::Circle(),
                                                    engine::Color::FromBytes(90, 96, 110), false, &lockLoaded);
  lock->raycastTarget = false;
  UiFactory::Place(lock->gameObject(), {0, 0.5f}, {0, 0.5f}, kBadgeAt, {kBadge, kBadge}, {0, 0.5f});
  if (!lockLoaded) {
    engine::Image* lockIcon = UiFactory::CreateImage("LockIcon", lock->gameObject(), engine::Color::White());
    lockIcon->sprite = InterfaceArt::LockIcon();
    lockIcon->raycastTarget = false;
    TemplateKit::Stretch(lockIcon->gameObject(), kLockIconMargins);
  }
  miniGameButton->lock = lock->gameObject();

  // Dark on the light panel picture; light on the drawn panel in the art set's colour.
  const engine::Color ink = panelPicture ? p.ink : p.inkOnButton;
  engine::Text* caption = TemplateKit::Label("Caption", o, "", kCaptionFontSize, ink, true);
  UiFactory::Place(caption->gameObject(), {0, 1}, {1, 1}, {(kTextLeft - kBoxWidth - kCaptionGap) / 2, kCaptionTop},
                   {-(kTextLeft + kBoxWidth + kCaptionGap), kCaptionHeight}, {0.5f, 1});
  engine::Image* stars = UiFactory::CreateImage("Stars", o, engine::Color::White());
  stars->preserveAspect = true;
  stars->raycastTarget = false;
  UiFactory::Place(stars->gameObject(), {0, 0}, {0, 0},
                   {kTextLeft, panelPicture ? kStarsBottomOnPicture : kStarsBottomOnPanel}, kStarsSize, {0, 0});

  engine::Image* box = UiFactory::CreateImage(
      "TimeBox", o, panelPicture ? engine::Color(0, 0, 0, 0.07f) : engine::Color(1, 1, 1, 0.22f));
  box->sprite = InterfaceArt::Panel();
  box->type = engine::ImageType::Sliced;
  box->raycastTarget = false;
  UiFactory::Place(box->gameObject(), {1, 0.5f}, {1, 0.5f}, kBoxAt, kBoxSize, {1, 0.5f});
  engine::Image* clock = UiFactory::CreateImage("ClockIcon", box->gameObject(), ink);
  clock->sprite = InterfaceArt::ClockIcon();
  clock->raycastTarget = false;
  UiFactory::Place(clock->gameObject(), {0, 0.5f}, {0, 0.5f}, kClockAt, kClockSize, {0, 0.5f});
  engine::Text* time = TemplateKit::Label("Time", box->gameObject(), "", kTimeFontSize, ink, true);
  time->alignment = engine::TextAlign::Right;
  time->verticalAlignment = engine::VerticalAlign::Middle;
  time->wrap = false;
  TemplateKit::Stretch(time->gameObject(), kTimeMargins);
  box->gameObject()->SetActive(false);
  miniGameButton->caption = caption;
  miniGameButton->stars = stars;
  miniGameButton->txtTime = time;
  return root;
}

}  // namespace plateful

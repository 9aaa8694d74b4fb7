/*
 * Draws a mini-game's menu button from the statistics kept under the object's name. That name is
 * the key throughout: it selects the statistics, the icon and the texts, so it must be right
 * before Refresh runs. Start and OnEnable both lead to Refresh, which fills in the parts, then
 * sets the lock and lays out the caption. Taps on a locked button are passed to the menu above it.
 */
#include "game/screens/ButtonMiniGame.h"

#include "engine/io/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "game/core/GameControl.h"
#include "game/core/Utils.h"
#include "game/localization/Language.h"
#include "game/screens/AlterableScreenImage.h"
#include "game/screens/MenuMiniGame.h"
#include "game/screens/ScreenBase.h"
#include "game/state/GameState.h"
#include "game/state/MiniGameStats.h"
#include "game/templates/InterfaceArt.h"

namespace plateful {

namespace {
constexpr std::string_view kFirstGame = "NameTheFood";
}

void ButtonMiniGame::InitComponents() {
  Super::InitComponents();
  if (!stars) stars = Utils::GetChildComponentByName<engine::Image>(this, "Stars", true);
  if (!txtTime) txtTime = Utils::GetChildComponentByName<engine::Text>(this, "Time", true);
  if (!icon) icon = Utils::GetChildComponentByName<AlterableScreenImage>(this, "Icon", true);
  // Refresh renames the icon object after the game, so a button whose icon already has its new
  // name is found by this second lookup.
  if (!icon) icon = Utils::GetChildComponentByName<AlterableScreenImage>(this, "Icon" + name(), true);
  if (!lock) lock = gameObject()->Find("Lock");
  if (!badge) badge = gameObject()->Find("Badge");
  if (engine::Text* c = caption.get()) {
    Utils::GetOrAddComponent<engine::ContentSizeFitter>(c->gameObject())->verticalFit = engine::FitMode::PreferredSize;
  }
}

void ButtonMiniGame::SetInteractable(bool interactable) {
  Super::SetInteractable(interactable);
  if (engine::Image* s = stars.get()) s->SetEnabled(interactable);
  if (engine::GameObject* l = lock.get()) l->SetActive(!interactable);
}

void ButtonMiniGame::Start() {
  Super::Start();
  Refresh();
}

void ButtonMiniGame::OnEnable() {
  Super::OnEnable();
  Refresh();
}

void ButtonMiniGame::Refresh() {
  MiniGameStats& stats = MiniGameStats::Get(name());
  const ScreenBase* screen = GetComponentInParent<ScreenBase>(true);
  // Outside any screen there is no art set to follow, so the configured one decides the stars; the
  // icon is then left alone.
  const GraphicAlternative alt = screen ? screen->graphicAlternative : GameControl::ConfiguredGraphicAlternative();
  if (AlterableScreenImage* i = icon.get(); i && screen) {
    // Named after the game, so that switching the art set loads the game's icon.
    i->gameObject()->SetName("Icon" + name());
    std::optional<engine::Sprite> picture = Utils::TryLoadSprite(
        screen->GetGraphicsPath() + "/" + std::string(ToName(alt)) + "/" + i->name(), std::nullopt);
    if (picture) i->sprite = *picture;
    i->gameObject()->SetActive(picture.has_value());
    // Icon and badge exclude each other: the badge shows exactly when no icon picture could be
    // loaded.
    if (engine::GameObject* b = badge.get()) b->SetActive(!picture);
  }
  if (engine::Image* s = stars.get()) {
    std::optional<engine::Sprite> sprite = Utils::GetStarSprite(stats.StarCnt(), alt);
    // Without the star pictures of the art set the row is drawn by code, so a play's stars
    // still show.
    s->sprite = sprite ? *sprite : InterfaceArt::StarRow(stats.StarCnt(), alt);
  }
  if (engine::Text* t = txtTime.get()) {
    t->SetText(Language::FormatFloat(stats.TimeChallengeRecord(), true) + " <size=70%>s</size>");
    // The text's parent is the box around the record, so hiding it removes frame and number
    // together.
    if (engine::GameObject* box = t->gameObject()->parent()) box->SetActive(stats.TimeChallengeUnlocked());
  }
  SetInteractable(stats.unlocked());
  UpdateLayout();
}

// Estimates the plays left from the foods not yet shown. With 12 foods left and 5 per play, 12 / 5
// + 1 gives 3 plays; with 3 left it gives 1, which selects the singular text.
std::string ButtonMiniGame::UnlockHint() {
  if (GameState::nameTheFoodIsCompleted()) return {};
  const std::optional<int> itemCnt = GameState::nameTheFoodItemCnt();
  if (!itemCnt) return {};  // the naming game's items are unknown: no count to show
  const int remaining = *itemCnt - static_cast<int>(MiniGameStats::Get(kFirstGame).GetExposedItems().size());
  const int plays = remaining / GameControl::GetNumberOfFoodItemsPerSession(kFirstGame) + 1;
  const std::vector<std::string>& texts = GameControl::language().playXMoreTimesToUnlock;
  // Entry 0 is the text for one play and entry 1 the format that takes the number, so both must
  // exist.
  if (texts.size() < 2) {
    engine::Debug::LogError("playXMoreTimesToUnlock needs two texts");
    return {};
  }
  return plays > 1 ? Language::Format(texts[1], plays) : texts[0];
}

// Until the first game is completed, every locked game gets the same general text. After that the
// hint names the game before this one, and is empty for a game with none before it.
std::string ButtonMiniGame::LockedHint(std::string_view typeName) {
  const Language& lang = GameControl::language();
  if (!GameState::nameTheFoodIsCompleted()) return lang.lockedGameNeedsNameTheFood;
  const MiniGameStats* previous = MiniGameStats::Get(typeName).prev();
  if (!previous) return {};
  return Language::Format(lang.lockedGamePlayFirstFmt,
                          std::string_view(lang.GetScreenTexts(previous->typeName).prettyName));
}

void ButtonMiniGame::OnPointerClick(engine::PointerEventData&) {
  const engine::Button* b = button();
  // An open button is handled by its own click action; going on here would answer the same tap
  // twice.
  if (!b || b->IsInteractable()) return;
  if (auto* menu = GetComponentInParent<MenuMiniGame>()) menu->OnLockedGameTap(name());
}

void ButtonMiniGame::UpdateLayout() {
  engine::Text* c = caption.get();
  if (!c) return;
  std::string text = GameControl::language().GetScreenTexts(name()).prettyName;
  if (name() == kFirstGame) {
    if (const std::string hint = UnlockHint(); !hint.empty()) text += "<size=40%>\n" + hint + "</size>";
  }
  c->SetText(std::move(text));
  // The height read below is only right once the new text has been laid out. A caption 60 high
  // then gives a button of 140 with the default extraHeight.
  engine::LayoutRebuilder::ForceRebuild(c->gameObject());
  engine::LayoutRebuilder::SetSize(gameObject(), 1, c->transform().rect().height + extraHeight);
}

}  // namespace plateful

/*
 * Runs the naming quiz on top of SortTheFood: each round shows one food and labels the drop zones
 * with names, one of them right. ShowNext gives the right zone the object name of the shown food,
 * and IsMatch later compares just those object names, so the visible label can be in another
 * language without affecting the answer. The labels are logged as one text joined with bars, which
 * HandlePlaybackEvent splits again to restore them. The number of foods is stored when the screen
 * is built and handed to GameState for unlocking.
 */
#include "game/minigames/namethefood/NameTheFood.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/core/Random.h"
#include "engine/io/Debug.h"
#include "game/core/GameControl.h"
#include "game/core/Utils.h"
#include "game/food/FoodItemContainer.h"
#include "game/food/FoodItemData.h"
#include "game/food/SwedishFoodNames.h"
#include "game/minigames/sortthefood/STFDropZone.h"
#include "game/screens/ScreenPrefabManager.h"
#include "game/state/GameState.h"

namespace plateful {

namespace {

// Without a GameControl instance the configured language is used, so names can be looked up before
// the game is running.
LanguageCode CurrentLangCode() {
  const GameControl* control = GameControl::instance();
  return control ? control->langCode : GameControl::ConfiguredLangCode();
}

}  // namespace

// Each pair is an asset name and its Swedish label. The first part has to equal FoodItemData's
// name exactly, underscores and capitals included, for GetSwedishNameIfApplicable to find it.
std::vector<std::pair<std::string, std::string>> NameTheFood::DefaultSwedishNames() {
  return {
      {"Spirits", "Sprit"},
      {"Beer", "Öl"},
      {"Cigarettes", "Cigaretter"},
      {"Ghee", "Skirat smör"},
      {"Oil", "Olja"},
      {"Butter", "Smör"},
      {"Nuts", "Nötter"},
      {"Chips", "Chips"},
      {"Biscuit_Salty", "Salta kex"},
      {"Cheese", "Ost"},
      {"Chocolate_Bar", "Chokladkaka"},
      {"Buff_Sausage", "Buffelkorv"},
      {"Chicken", "Kyckling"},
      {"Dalmoth", "Linser"},
      {"Plain_Doughnut", "Vanlig munk"},
      {"Jery", "Sockerkringla"},
      {"Instant_Noodles", "Snabbnudlar"},
      {"Cheese_Balls", "Ostbollar"},
      {"Cream_Doughnut", "Gräddmunk"},
      {"Samosa", "Pirog"},
      {"Barfi", "Sockerkaka"},
      {"Biscuit_Sweet", "Söta kex"},
      {"Fries", "Pommes frites"},
      {"Mutton", "Fårkött"},
      {"Boiled_Egg", "Kokt ägg"},
      {"Burger", "Hamburgare"},
      {"Omelette", "Omelett"},
      {"Chicken_Sausage", "Kycklingkorv"},
      {"Roti", "Tunnbröd"},
      {"Legumes", "Bönor"},
      {"Chicken_Momo", "Kycklingdumpling"},
      {"Pizza", "Pizza"},
      {"Buff_Momo", "Buffeldumpling"},
      {"Cookie", "Kaka"},
      {"Pork", "Fläsk"},
      {"Milk", "Mjölk"},
      {"Curd", "Mjukost"},
      {"Corn", "Majs"},
      {"Grams_Chana", "Kikärtor"},
      {"Icecream", "Glass"},
      {"Veg_Momo", "Vegetarisk dumpling"},
      {"Chowmein_Veg", "Vegetarisk nudelgryta"},
      {"Fish", "Fisk"},
      {"Dhido", "Gröt"},
      {"Buffalo", "Buffel"},
      {"White_Bread", "Vitt bröd"},
      {"Pulses_Dal", "Dal"},
      {"Pickles", "Pickles"},
      {"Chayote_Ishkush", "Squash"},
      {"Spinach", "Spenat"},
      {"Broccoli", "Broccoli"},
      {"Ketchup", "Ketchup"},
      {"Cauliflower", "Blomkål"},
      {"Potato", "Potatis"},
      {"Banana", "Banan"},
      {"Eggplant", "Aubergin"},
      {"Bitter_Gourd", "Besk gurka"},
      {"Apple", "Äpple"},
      {"Orange", "Apelsin"},
      {"White_Rice_Cooked", "Vitt ris"},
      {"Bottle_Gourd", "Gurka"},
      {"Pumpkin", "Pumpa"},
      {"Cabbage", "Kål"},
      {"Salad", "Sallad"},
      {"Green_Grapes", "Vindruvor"},
      {"Mango", "Mango"},
      {"Softdrink", "Läsk"},
      {"Candies", "Godis"},
      {"Juice", "Juice"},
  };
}

std::string NameTheFood::GetSwedishNameIfApplicable(const FoodItemData& fid) const {
  if (CurrentLangCode() != LanguageCode::SV) return fid.prettyName;
  for (const auto& [assetName, swedishName] : swedishNames) {
    if (assetName != fid.name()) continue;
    std::string trimmed = Utils::TrimBlanks(swedishName);
    // An entry that is blank after trimming does not end the search; later entries and then the
    // fallbacks below get their turn, so a blank label is not taken from this table.
    if (!trimmed.empty()) return trimmed;
  }
  // Foods the fixed table does not cover keep a Swedish name from the food data's names.
  if (std::optional<std::string> name = SwedishFoodNames::Find(fid.name())) return *name;
  return fid.prettyName;
}

int NameTheFood::foodItemCnt() {
  // Zero means not known yet: the count is searched for again on the next call, while a positive
  // one is kept.
  if (_foodItemCnt > 0) return _foodItemCnt;
  for (ScreenBase* screen : ScreenPrefabManager::screens()) {
    // Screens are compared by type name, and the first match ends the search even if it has no
    // container.
    if (screen->TypeName() != StaticType().name()) continue;
    if (auto* container = screen->GetComponentInChildren<FoodItemContainer>(true)) {
      _foodItemCnt = container->gameObject()->childCount();
    }
    break;
  }
  return _foodItemCnt;
}

FoodItem* NameTheFood::ShowNext() {
  FoodItem* shown = SortTheFood::ShowNext();
  if (!shown) return nullptr;

  FoodItemData::Instances pool = FoodItemData::GetInstances();
  const std::shared_ptr<const FoodItemData>& own = shown->data;
  // This name serves as the right zone's key, so the shown item's object must carry the same name
  // for IsMatch to accept it.
  const std::string ownName = shown->assetName().empty() ? shown->gameObject()->name() : shown->assetName();
  const std::vector<STFDropZone*> zones = FindDropZones();
  const int correct = engine::Random::Range(0, static_cast<int>(zones.size()));
  std::string logText;
  for (std::size_t i = 0; i < zones.size(); ++i) {
    std::string key;
    std::string label;
    if (static_cast<int>(i) == correct) {
      key = ownName;
      // An item without food data still gets a label, its own name untranslated.
      label = own ? GetSwedishNameIfApplicable(*own) : ownName;
    } else {
      std::shared_ptr<const FoodItemData> other;
      // Each drawn food leaves the pool, also when it is rejected for being the shown one, so no
      // entry is drawn twice in a round and the loop ends at the latest when the pool is empty.
      while (!pool.empty() && !other) {
        const auto at = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())));
        std::shared_ptr<const FoodItemData> drawn = pool[at];
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
        if (drawn && drawn->name() != ownName) other = std::move(drawn);
      }
      if (other) {
        key = other->name();
        label = GetSwedishNameIfApplicable(*other);
      } else {
        // Fewer foods than labels: the label stays blank rather than repeat a name.
        engine::Debug::LogError(gameObject()->name() + ": too few foods for " + std::to_string(zones.size()) +
                                " labels; " + zones[i]->gameObject()->name() + " is left blank");
      }
    }
    // A zone left without a food gets an empty object name, which does not match the shown food's
    // name.
    zones[i]->gameObject()->SetName(key);
    zones[i]->SetText(label);
    logText += label;
    // Each label is followed by a bar, also the last: Ost, Fisk and Majs become "Ost|Fisk|Majs|".
    logText += '|';
  }
  FitZoneLabels(zones);
  AddLogEvent(evtDropZoneTexts, logText);
  return shown;
}

void NameTheFood::OnRebuilt() {
  SortTheFood::OnRebuilt();
  const std::vector<STFDropZone*> zones = FindDropZones();
  for (std::size_t i = 0; i < zones.size(); ++i) {
    // Placeholder names counted from 0; ShowNext replaces both the object name and the text in the
    // first round.
    const std::string name = std::string(optionNamePrefix) + std::to_string(i);
    zones[i]->gameObject()->SetName(name);
    zones[i]->SetText(name);
  }
  // The unlock rule compares the foods shown with the items built here: a food whose template
  // could not be built is not waited for.
  const FoodItemContainer* container = foodItemContainer.get();
  _foodItemCnt = container ? container->gameObject()->childCount() : 0;
  if (_foodItemCnt > 0) {
    GameState::SetNameTheFoodItemCnt(_foodItemCnt);
  } else {
    // An empty count is passed on instead of 0, so that "no foods known" stays distinct from a
    // real number.
    GameState::SetNameTheFoodItemCnt(std::nullopt);
    engine::Debug::LogError("NameTheFood has no food items: the games after it stay locked");
  }
}

// The food must be listed for this game and for at least one other. A list holding only this game
// is refused; this game together with MasterChef is accepted.
bool NameTheFood::HandlesFoodItemData(const FoodItemData& fid) const {
  const std::string_view self = StaticType().name();
  const auto& games = fid.inMiniGames;
  return std::find(games.begin(), games.end(), self) != games.end() &&
         std::any_of(games.begin(), games.end(), [self](const std::string& game) { return game != self; });
}

bool NameTheFood::IsMatch(FoodItem& fi, STFDropZone& dropZone) {
  return fi.gameObject()->name() == dropZone.gameObject()->name();
}

void NameTheFood::OnHitAnimationDone(FoodItem& fi) {
  // ShowNext runs before the old item is moved away and may destroy it, so a Ref is kept and
  // tested afterwards.
  engine::Ref<FoodItem> item(&fi);
  ShowNext();
  if (item) item->SetWorldPos(kOffScreen);
}

bool NameTheFood::HandlePlaybackEvent(const LogEventBase& logEvent) {
  const auto* screenEvent = dynamic_cast<const ScreenBase::LogEvent*>(&logEvent);
  if (!screenEvent || screenEvent->eventName != evtDropZoneTexts) return SortTheFood::HandlePlaybackEvent(logEvent);
  // Split at every "|", empty pieces kept: "a||c|" gives a, "", c and a last "".
  std::vector<std::string> pieces;
  std::string_view rest = screenEvent->data;
  for (std::size_t bar = rest.find('|'); bar != std::string_view::npos; bar = rest.find('|')) {
    pieces.emplace_back(rest.substr(0, bar));
    rest.remove_prefix(bar + 1);
  }
  pieces.emplace_back(rest);
  const std::vector<STFDropZone*> zones = FindDropZones();
  // "Ost|Fisk|Majs|" gives four pieces, the last one empty. With three zones the loop stops before
  // it, and with fewer pieces than zones the remaining zones keep their texts.
  for (std::size_t i = 0; i < zones.size() && i < pieces.size(); ++i) zones[i]->SetText(pieces[i]);
  FitZoneLabels(zones);
  return true;
}

}  // namespace plateful

// Checks the authored food content: assets/foods.json, assets/scale_pairs.json and
// assets/food_names_sv.json. Every check collects readable problems instead of stopping at the
// first, so one run tells an author everything that is wrong; the fixture cases at the end prove
// that each check really fires on broken data.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "game/minigames/namethefood/NameTheFood.h"

namespace {

using Json = nlohmann::ordered_json;
using Problems = std::vector<std::string>;

// Reads the authored JSON and runs it through checker functions that each return a list of problem
// texts, empty when the content passes. Single entries are checked first; the checks across foods
// then work only on entries that passed, so they may read fields without testing them again. The
// checkers take their data as arguments, which lets the same code run on the real files and on a
// small fixture that is broken one way at a time. Game sizes are judged on the real content, and
// the fixture is used to show that shortfalls are reported.
const std::vector<std::string> kFoodGames = {"NameTheFood", "FoodSorter", "SugarRush",
                                             "SaltSeeker",  "FatBuster",  "MasterChef"};
// The accepted values of foodGroup. None and Trash are valid for an entry even though the proper
// groups leave them out.
const std::vector<std::string> kFoodGroups = {"None",    "Carbs", "VitaminsFibres",    "Protein",
                                              "Calcium", "Fats",  "LowNutritionFoods", "Trash"};
// The groups of which the food sorter needs a minimum each. Trash is counted by a separate call,
// and None may not be in the sorter at all.
const std::vector<std::string> kProperGroups = {"Carbs",   "VitaminsFibres", "Protein",
                                                "Calcium", "Fats",           "LowNutritionFoods"};
// The groups the meal game judges; a food of another group never reaches its shelf.
const std::vector<std::string> kMasterChefGroups = {"VitaminsFibres", "Carbs", "Protein", "LowNutritionFoods"};
// The order counts as well as the names, because an entry's keys are compared with this list as a
// whole. A new field must be added here at the place where it stands in the file.
const std::vector<std::string> kFields = {"name",        "prettyName", "foodGroup", "depictedWeight",
                                          "inMiniGames", "sugar",      "fat",       "salt",
                                          "kcalPer100g", "scaleDown",  "sfxPickup", "emoji"};
const std::vector<std::string> kPickupSounds = {"PickupCrunch", "PickupSoft", "PickupSplash"};
// Which nutrient each scale game weighs.
const std::map<std::string, std::string> kScaleNutrient = {{"FatBuster", "fat"}, {"SaltSeeker", "salt"}};

// Items one play shows; a game needs at least this many foods or every play repeats them.
constexpr int kNamingPlay = 25;
// Also decides how many of the meal game's foods a shelf leaves out, and through that the minimum
// for each of its groups.
constexpr int kMasterChefShelf = 22;
// The minimum for the food sorter, SaltSeeker and FatBuster alike.
constexpr int kOtherPlay = 10;
constexpr int kMinSugarRushFoods = 12;
constexpr int kMinPerSorterGroup = 4;
// Slider answers are right within 0.1, so a gap of more than 0.2 between neighbouring sugar
// shares leaves a stretch of the slider that no food ever asks for.
constexpr double kMaxSugarGap = 0.2;

// Name the food must be finished before any other game opens, so beyond the foods of its Swedish
// name table it takes only added foods that English and Swedish children of 6 to 9 know and can
// tell from their pictures. Every other added food stays in the games that need it.
const std::vector<std::string> kChosenForNaming = {"Carrot",    "Tomato",   "Watermelon",  "Strawberry",
                                                   "Pineapple", "Pear",     "Bell_Pepper", "Blueberries",
                                                   "Kiwi",      "Cherries", "Cake",        "Spaghetti"};

bool Contains(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// Keys become object names, slash paths and comma- or bar-separated log data, so they stay
// words of letters and digits joined by single underscores, starting with a capital.
bool IsFoodKey(const std::string& s) {
  // The test for empty comes first because front and back need a character. "Milk_" fails here on
  // its last character, "milk" on its first.
  if (s.empty() || s.front() < 'A' || s.front() > 'Z' || s.back() == '_') return false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    // Reading s[i - 1] is in range: the first character is known to be a capital, so an underscore
    // is met at index 1 at the earliest. "Bell_Pepper" passes, while "Bell__Pepper" fails at the
    // second underscore.
    if (!alnum && !(c == '_' && s[i - 1] != '_')) return false;
  }
  return true;
}

// Lowercase hex code points of 4 to 6 digits joined by '-', as the emoji art files are named;
// empty means the food has no picture.
bool IsEmojiName(const std::string& s) {
  // Length of the run of digits since the start or the last '-'.
  size_t digits = 0;
  for (const char c : s) {
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) {
      ++digits;
    } else if (c == '-' && digits >= 4 && digits <= 6) {
      // A '-' is accepted only after a complete code point, so "-1f34e" and "1f34e--200d" both
      // fail at a dash.
      digits = 0;
    } else {
      return false;
    }
  }
  // The last run has no '-' after it and is judged here: "1f34e" ends with 5 digits and passes,
  // "1f34e-" ends with 0 and fails.
  return s.empty() || (digits >= 4 && digits <= 6);
}

std::string ReadAsset(const std::string& file) {
  // Nothing is reported when the file cannot be opened; the result is then an empty string, which
  // callers test for. Binary mode keeps the bytes as they are on disk.
  std::ifstream in(std::string(PLATEFUL_SOURCE_DIR) + "/assets/" + file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// nlohmann keeps only one of two equal keys without a word, so duplicates are found while parsing.
Problems DuplicateKeys(const std::string& text) {
  Problems problems;
  // One set of keys for each object that is open at the moment, the innermost last. Equal keys in
  // different objects are therefore no duplicates.
  std::vector<std::set<std::string>> open;
  auto watch = [&](int, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start) {
      open.emplace_back();
    } else if (event == Json::parse_event_t::object_end) {
      // Dropping the inner set brings the outer object's keys back, so a repeat is still noticed
      // after a nested object has closed.
      open.pop_back();
    } else if (event == Json::parse_event_t::key && !open.empty()) {
      const auto key = parsed.get<std::string>();
      // insert reports false in second when the key was already in the set.
      if (!open.back().insert(key).second) problems.push_back("key \"" + key + "\" appears twice");
    }
    // Returning true keeps the value; false would make the parser discard it.
    return true;
  };
  // The last argument turns exceptions off, so broken text comes back as a discarded value and is
  // reported like other problems. Duplicates met before the break stay in the list.
  if (Json::parse(text, watch, false).is_discarded()) problems.push_back("not valid JSON");
  return problems;
}

Json ParseAsset(const std::string& file) {
  const auto text = ReadAsset(file);
  EXPECT_FALSE(text.empty()) << file << " is missing or empty";
  // Parsed without exceptions for the same reason as the fallback below: the expectations report
  // the fault, and the caller goes on with an empty object on which contains simply gives false.
  auto doc = Json::parse(text, nullptr, false);
  EXPECT_FALSE(doc.is_discarded()) << file << " is not valid JSON";
  return doc.is_discarded() ? Json::object() : doc;
}

// Puts each problem on its own indented line below the failure message.
std::string Join(const Problems& problems) {
  std::string all;
  for (const auto& p : problems) all += "\n  " + p;
  return all;
}

// Reads without any test, so the food must have passed the entry check. A result of -1 means that
// no share is given, and callers must handle it before calculating.
double Fraction(const Json& food, const std::string& nutrient) {
  return food[nutrient]["fractionOfWeight"].get<double>();
}

// Can be given any value, also one that is no object or has no list; it then returns an empty
// list. Members that are not text are skipped, since the entry check reports them.
std::vector<std::string> Games(const Json& food) {
  std::vector<std::string> games;
  if (!food.is_object() || !food.contains("inMiniGames") || !food["inMiniGames"].is_array()) return games;
  for (const auto& g : food["inMiniGames"])
    if (g.is_string()) games.push_back(g.get<std::string>());
  return games;
}

// A food that lists only "NameTheFood" gives false, and so does one that lists nothing.
bool UsedBeyondNaming(const Json& food) {
  for (const auto& g : Games(food))
    if (g != "NameTheFood") return true;
  return false;
}

// The naming game takes the foods that list it and that another game uses too.
bool InNamingGame(const Json& food) { return Contains(Games(food), "NameTheFood") && UsedBeyondNaming(food); }

Problems NutrientProblems(const std::string& key, const Json& food, const std::string& field,
                          const std::string& label) {
  Problems problems;
  // The caller has already matched the field names, so the field exists here; only its contents
  // are in doubt.
  const Json& nv = food[field];
  const std::string where = key + "." + field;
  // Three members together with the presence of these three names rule out an extra one. The
  // checks below read the values as text and numbers, so a wrong shape has to return at once.
  if (!nv.is_object() || nv.size() != 3 || !nv.contains("name") || !nv.contains("fractionOfWeight") ||
      !nv.contains("contentGrams") || !nv["name"].is_string() || !nv["fractionOfWeight"].is_number() ||
      !nv["contentGrams"].is_number()) {
    problems.push_back(where + ": needs exactly name (text), fractionOfWeight and contentGrams (numbers)");
    return problems;
  }
  if (nv["name"] != label) problems.push_back(where + ": name should be \"" + label + "\"");
  const double f = nv["fractionOfWeight"].get<double>();
  const double grams = nv["contentGrams"].get<double>();
  // -1 stands for "not given" and must be used for the share and the grams together. The function
  // leaves here, as there is no share to check against a weight.
  if (f == -1.0) {
    if (grams != -1.0) problems.push_back(where + ": contentGrams given while the fraction is not");
    return problems;
  }
  if (f < 0.0 || f > 1.0) problems.push_back(where + ": fractionOfWeight outside 0..1 (and not -1)");
  // The weight may still be of the wrong type at this point: the caller reports that and carries
  // on, so it is tested again here.
  if (food["depictedWeight"].is_number()) {
    const double expected = f * food["depictedWeight"].get<double>();
    // The margin of 0.01 g absorbs rounding. For example 0.045 of a 50 g portion must be given as
    // 2.25 g.
    if (std::fabs(grams - expected) > 0.01)
      problems.push_back(where + ": contentGrams " + std::to_string(grams) +
                         " is not fractionOfWeight x depictedWeight (" + std::to_string(expected) + ")");
  }
  return problems;
}

Problems FoodEntryProblems(const Json& food) {
  Problems problems;
  if (!food.is_object()) return {"a food entry is not an object"};
  // The key starts every message, so an entry without a usable name still needs something to be
  // called by.
  const std::string key =
      food.contains("name") && food["name"].is_string() ? food["name"].get<std::string>() : std::string("<no name>");
  std::vector<std::string> fields;
  // ordered_json hands the keys out as written; the plain json type would sort them and the
  // comparison of order would be lost.
  for (const auto& item : food.items()) fields.push_back(item.key());
  if (fields != kFields) {
    problems.push_back(key +
                       ": fields must be exactly, in order: name, prettyName, foodGroup, "
                       "depictedWeight, inMiniGames, sugar, fat, salt, kcalPer100g, scaleDown, "
                       "sfxPickup, emoji");
    // Everything below reads fields by name without asking whether they exist, so a differing set
    // of fields ends the check.
    return problems;
  }
  // From here on problems are gathered without returning, so one entry can report several faults
  // at once. Each condition tests the type before it reads the value, because get throws on a
  // wrong type.
  if (!food["name"].is_string() || !IsFoodKey(key)) problems.push_back(key + ": name must be a key like Boiled_Egg");
  if (!food["prettyName"].is_string() || food["prettyName"].get<std::string>().empty())
    problems.push_back(key + ": prettyName must be non-empty text");
  else if (food["prettyName"].get<std::string>().find('|') != std::string::npos)
    problems.push_back(key + ": prettyName must not contain '|' (the naming game's log separator)");
  if (!food["foodGroup"].is_string() || !Contains(kFoodGroups, food["foodGroup"].get<std::string>()))
    problems.push_back(key + ": unknown food group " + food["foodGroup"].dump());
  if (!food["depictedWeight"].is_number() || food["depictedWeight"].get<double>() <= 0.0)
    problems.push_back(key + ": depictedWeight must be a positive number");
  if (!food["inMiniGames"].is_array()) {
    problems.push_back(key + ": inMiniGames must be a list");
  } else {
    // Holds the known games met so far. An unknown name is reported as unknown and does not enter
    // the set.
    std::set<std::string> seen;
    for (const auto& g : food["inMiniGames"]) {
      if (!g.is_string() || !Contains(kFoodGames, g.get<std::string>()))
        problems.push_back(key + ": unknown mini-game " + g.dump());
      else if (!seen.insert(g.get<std::string>()).second)
        problems.push_back(key + ": mini-game " + g.dump() + " listed twice");
    }
  }
  // Pairs each field with the text its inner name must have: the field is lower case, the label is
  // capitalised.
  for (const auto& [field, label] :
       std::vector<std::pair<std::string, std::string>>{{"sugar", "Sugar"}, {"fat", "Fat"}, {"salt", "Salt"}}) {
    const auto p = NutrientProblems(key, food, field, label);
    problems.insert(problems.end(), p.begin(), p.end());
  }
  if (!food["kcalPer100g"].is_number() || food["kcalPer100g"].get<double>() < 0.0 ||
      food["kcalPer100g"].get<double>() > 900.0)
    problems.push_back(key + ": kcalPer100g must be a number from 0 to 900");
  if (!food["scaleDown"].is_boolean()) problems.push_back(key + ": scaleDown must be true or false");
  if (!food["sfxPickup"].is_string() || !Contains(kPickupSounds, food["sfxPickup"].get<std::string>()))
    problems.push_back(key + ": sfxPickup must be PickupCrunch, PickupSoft or PickupSplash");
  if (!food["emoji"].is_string() || !IsEmojiName(food["emoji"].get<std::string>()))
    problems.push_back(key + ": emoji must be lowercase hex code points joined by '-', or empty");
  // The sums below read shares and energy as numbers, which is only possible once every field is
  // known to be sound.
  if (!problems.empty()) return problems;

  // Whole-food plausibility: catches a misplaced decimal point in any share.
  double givenShares = 0.0;
  // Kilocalories per 100 g that come from sugar and fat alone, the same unit as kcalPer100g: a fat
  // share of 0.2 adds 900 × 0.2 = 180.
  double sugarFatKcal = 0.0;
  for (const auto& field : {"sugar", "fat", "salt"}) {
    const double f = Fraction(food, field);
    // Skips a share that is not given; adding its -1 would lower the sum and hide an excess.
    if (f < 0.0) continue;
    givenShares += f;
    if (std::string(field) == "sugar") sugarFatKcal += 375.0 * f;  // 3.75 kcal/g for sugars
    if (std::string(field) == "fat") sugarFatKcal += 900.0 * f;
  }
  // The small excess over 1 allows for floating-point rounding. Shares of 0.3, 0.81 and 0.015 add
  // up to 1.125 and are reported.
  if (givenShares > 1.0001) problems.push_back(key + ": sugar, fat and salt add up to more than its weight");
  // Table energies use food-specific factors a little below 9 and 3.75, hence the 5 % margin.
  if (0.95 * sugarFatKcal > food["kcalPer100g"].get<double>())
    problems.push_back(key + ": its sugar and fat alone give more energy than kcalPer100g says");
  return problems;
}

// Problems of the food list as a whole that hold for any amount of content.
Problems FoodListProblems(const Json& foods) {
  Problems problems;
  if (!foods.is_array()) return {"\"foods\" must be a list"};
  // What earlier sound foods have used; a repeat is reported against the later food.
  std::set<std::string> keys, pretty, pictures;
  for (const auto& food : foods) {
    const auto entry = FoodEntryProblems(food);
    problems.insert(problems.end(), entry.begin(), entry.end());
    // The reads below need a sound entry. A broken one also leaves its key, name and picture
    // unclaimed.
    if (!entry.empty()) continue;
    const auto key = food["name"].get<std::string>();
    const auto group = food["foodGroup"].get<std::string>();
    const auto games = Games(food);
    if (!keys.insert(key).second) problems.push_back(key + ": the key is used twice");
    // Two foods the child cannot tell apart make the naming game unanswerable.
    if (!pretty.insert(food["prettyName"].get<std::string>()).second)
      problems.push_back(key + ": another food already has the prettyName " + food["prettyName"].dump());
    const auto emoji = food["emoji"].get<std::string>();
    // An empty emoji means no picture, and several foods may share that.
    if (!emoji.empty() && !pictures.insert(emoji).second)
      problems.push_back(key + ": another food already has the picture " + emoji);

    // Without a game the food would never be shown, so an empty list is a fault here although the
    // entry check accepts it.
    if (games.empty()) problems.push_back(key + ": used by no mini-game");
    const bool listsNaming = Contains(games, "NameTheFood");
    if (listsNaming && !UsedBeyondNaming(food))
      problems.push_back(key + ": listed only for NameTheFood, which takes only foods other games use");
    // Trash is allowed in the sorter; only None is refused.
    if (Contains(games, "FoodSorter") && group == "None")
      problems.push_back(key + ": the food sorter leaves out foods of group None");
    if (Contains(games, "MasterChef") && !Contains(kMasterChefGroups, group))
      problems.push_back(key + ": MasterChef only takes VitaminsFibres, Carbs, Protein, LowNutritionFoods");
    if (Contains(games, "SugarRush")) {
      // A share of 0 is accepted; only the -1 for "not given" is a fault.
      if (Fraction(food, "sugar") < 0.0) problems.push_back(key + ": in SugarRush without a sugar share");
      // The sugar game fills the picture's outline; a caption-only food has no outline to fill.
      if (emoji.empty()) problems.push_back(key + ": in SugarRush without a picture to fill");
    }
  }
  return problems;
}

// The foods whose entries pass FoodEntryProblems; the checks across foods read only these, so a
// broken entry is reported once, by the entry check, instead of tripping every later check.
std::vector<Json> WellFormed(const Json& foods) {
  // Returns copies, so the result stays valid when the list it came from is gone. A value that is
  // no list gives an empty result.
  std::vector<Json> sound;
  if (!foods.is_array()) return sound;
  for (const auto& food : foods)
    if (FoodEntryProblems(food).empty()) sound.push_back(food);
  return sound;
}

std::map<std::string, Json> FoodsByKey(const Json& foods) {
  std::map<std::string, Json> byKey;
  // emplace keeps the first of two foods with one key, and the list check reports the second. The
  // map also makes later loops run in key order, whatever the order of the file.
  for (const auto& food : WellFormed(foods)) byKey.emplace(food["name"].get<std::string>(), food);
  return byKey;
}

double SmallerToLarger(double a, double b) {
  const double larger = std::max(a, b);
  // Two zeros count as equal and give 1, which also avoids dividing by zero. Otherwise the result
  // lies between 0 and 1 for shares that are not negative: 0.015 and 0.018 give 0.83.
  return larger <= 0.0 ? 1.0 : std::min(a, b) / larger;
}

Problems PairProblems(const Json& pairDoc, const Json& foods) {
  Problems problems;
  const auto byKey = FoodsByKey(foods);
  // Without the tolerance no pair can be judged, so this ends the whole check and not just one
  // table. Each part is tested before the next one is read.
  if (!pairDoc.contains("equalTolerance") || !pairDoc["equalTolerance"].contains("minRatio") ||
      !pairDoc["equalTolerance"]["minRatio"].is_number())
    return {"equalTolerance.minRatio is missing"};
  const double minRatio = pairDoc["equalTolerance"]["minRatio"].get<double>();
  for (const auto& [game, nutrient] : kScaleNutrient) {
    if (!pairDoc.contains(game) || !pairDoc[game].is_array() || pairDoc[game].empty()) {
      problems.push_back(game + ": no pair table");
      continue;
    }
    // Foods met in this game's table. It is declared inside the loop because a food may stand in
    // one pair of each game.
    std::set<std::string> inTable;
    for (const auto& pair : pairDoc[game]) {
      // value gives a null for a missing member, which then fails the type test, so absent and
      // mistyped members are caught together.
      if (!pair.is_object() || pair.size() != 3 || !pair.value("a", Json()).is_string() ||
          !pair.value("b", Json()).is_string() || !pair.value("balance012", Json()).is_number_integer()) {
        problems.push_back(game + ": a pair needs exactly a, b (keys) and balance012 " + pair.dump());
        continue;
      }
      const auto a = pair["a"].get<std::string>();
      const auto b = pair["b"].get<std::string>();
      const int balance = pair["balance012"].get<int>();
      const std::string label = game + " " + a + "/" + b;
      // The game looks a served food's pair up by the food, so each may stand in one pair only.
      for (const auto& k : {a, b})
        if (!inTable.insert(k).second) problems.push_back(label + ": " + k + " is in more than one pair");
      // Reports and goes on, so that unknown keys in the same pair come out in the same run.
      if (balance < 0 || balance > 2) problems.push_back(label + ": balance012 must be 0, 1 or 2");
      const auto fa = byKey.find(a);
      const auto fb = byKey.find(b);
      // Keys are looked up among the sound foods only, so a food whose own entry is faulty counts
      // as missing here too.
      if (fa == byKey.end() || fb == byKey.end()) {
        problems.push_back(label + ": no food with key " + (fa == byKey.end() ? a : b));
        continue;
      }
      const double va = Fraction(fa->second, nutrient);
      const double vb = Fraction(fb->second, nutrient);
      // A share of -1 must be stopped before the ratio, which has a meaning only for values from 0
      // up.
      if (va < 0.0 || vb < 0.0) {
        problems.push_back(label + ": both foods need a " + nutrient + " share");
        continue;
      }
      const double ratio = SmallerToLarger(va, vb);
      const std::string values = " (" + std::to_string(va) + " vs " + std::to_string(vb) + ")";
      // 1 says that the two are about equal. With the fixture's 0.75, shares of 0.015 and 0.018
      // pass at 0.83, while 0.01 and 0.018 fail at 0.56.
      if (balance == 1 && ratio < minRatio)
        problems.push_back(label + ": said to be about equal in " + nutrient + " but is not" + values);
      // 0 says that a has more and 2 that b has more, so the values are put in the claimed order
      // before they are compared.
      if (balance != 1) {
        const double more = balance == 0 ? va : vb;
        const double less = balance == 0 ? vb : va;
        // Equal shares are caught here as well. Only a pair in the right order goes on to the test
        // of closeness: 0.52 against 0.45 is right but has a ratio of 0.87, too close to count as
        // more.
        if (more <= less)
          problems.push_back(label + ": the food said to have more " + nutrient + " has less" + values);
        else if (ratio >= minRatio)
          problems.push_back(label + ": too close in " + nutrient + " to count as more" + values);
      }
    }
    // The scale games take their foods from the table; a food's own list should say the same.
    for (const auto& [key, food] : byKey) {
      // Compares both ways: a food that lists the game needs a pair, and a food in a pair must
      // list the game.
      const bool lists = Contains(Games(food), game);
      if (lists && !inTable.count(key)) problems.push_back(key + ": lists " + game + " but is in no pair");
      if (!lists && inTable.count(key)) problems.push_back(key + ": in a " + game + " pair but does not list it");
    }
  }
  return problems;
}

std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  // Text of nothing but blanks has no first character to cut from and becomes empty, which callers
  // treat as no name.
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

Problems SwedishNameProblems(const Json& names, const Json& foods) {
  Problems problems;
  if (!names.is_object()) return {"the Swedish names must be one object of key -> name"};
  const auto byKey = FoodsByKey(foods);
  // Maps each trimmed name to the first key that used it, so a clash can name both foods.
  std::map<std::string, std::string> usedBy;
  for (const auto& item : names.items()) {
    const auto& key = item.key();
    if (!item.value().is_string()) {
      problems.push_back(key + ": Swedish name must be text");
      continue;
    }
    // Trimmed before the comparison, so " Äpple " clashes with "Äpple".
    const auto name = Trimmed(item.value().get<std::string>());
    const auto food = byKey.find(key);
    // A name for an unknown food is reported and then left out of the search for clashes.
    if (food == byKey.end()) {
      problems.push_back(key + ": has a Swedish name but no food");
      continue;
    }
    if (name.find('|') != std::string::npos)
      problems.push_back(key + ": Swedish name must not contain '|' (the naming game's log separator)");
    // Wrong labels are drawn from every food, so no two foods may share a name.
    if (!name.empty()) {
      // When the name is taken, emplace changes nothing and returns the existing entry, from which
      // the other food's key is read.
      const auto [other, fresh] = usedBy.emplace(name, key);
      if (!fresh) problems.push_back(key + ": same Swedish name \"" + name + "\" as " + other->second);
    }
  }
  // The opposite direction: the loop above finds names without foods, this one foods without
  // names.
  for (const auto& [key, food] : byKey) {
    // contains must come first, since reading an absent key of a const object is not allowed. A
    // blank name counts as missing.
    const bool named = names.contains(key) && names[key].is_string() && !Trimmed(names[key].get<std::string>()).empty();
    if (!named) problems.push_back(key + ": has no Swedish name (any food can be a label of the naming game)");
  }
  return problems;
}

// The naming game's foods are exactly those of its Swedish name table and the chosen added foods.
Problems NamingSetProblems(const Json& foods, const std::vector<std::string>& table,
                           const std::vector<std::string>& chosen) {
  Problems problems;
  const auto byKey = FoodsByKey(foods);
  // Two faults are told apart here: the table's key has no sound food, or the food exists but the
  // game would not take it.
  for (const auto& key : table) {
    const auto food = byKey.find(key);
    if (food == byKey.end())
      problems.push_back(key + ": in the Swedish name table but no food has that key");
    else if (!InNamingGame(food->second))
      problems.push_back(key + ": in the Swedish name table but not in the naming game");
  }
  // For a chosen food both faults give the same message.
  for (const auto& key : chosen) {
    const auto food = byKey.find(key);
    if (food == byKey.end() || !InNamingGame(food->second))
      problems.push_back(key + ": chosen for the naming game but not in it");
  }
  // Closes the set from the other side: together with the two loops above it makes the naming game
  // equal to the table plus the chosen foods.
  for (const auto& [key, food] : byKey) {
    if (InNamingGame(food) && !Contains(table, key) && !Contains(chosen, key))
      problems.push_back(key + ": in the naming game but neither in the Swedish name table nor chosen for it");
  }
  return problems;
}

// A food the journal's food-group chapter names, by the word it uses. A required word must appear in
// the paragraph of its food's group; any listed word found in another group's paragraph is wrong.
struct JournalWord {
  std::string word;  // lower case, as it stands in the text
  // Key of the food in foods.json whose group decides which paragraph the word belongs to.
  std::string key;
  bool required;
};

// Only words and keys are listed, not groups. The group is looked up in the food data, so moving a
// food to another group makes this check ask for a change in the chapter.
const std::vector<JournalWord> kEnglishJournalWords = {
    {"bread", "White_Bread", true},
    {"rice", "White_Rice_Cooked", true},
    {"potatoes", "Potato", true},
    {"pasta", "Spaghetti", true},
    {"fish", "Fish", true},
    {"chicken", "Chicken", true},
    {"meat", "Mutton", true},
    {"eggs", "Boiled_Egg", true},
    {"beans", "Legumes", true},
    {"chickpeas", "Grams_Chana", true},
    {"sausages", "Buff_Sausage", true},
    {"milk", "Milk", true},
    {"cheese", "Cheese", true},
    {"butter", "Butter", true},
    {"oil", "Oil", true},
    {"nuts", "Nuts", true},
    {"sweets", "Candies", true},
    {"cakes", "Cake", true},
    {"ice cream", "Icecream", true},
    {"crisps", "Chips", true},
    {"fizzy drinks", "Softdrink", true},
    {"juice", "Juice", true},
    {"pizza", "Pizza", true},
    {"burgers", "Burger", true},
    {"fries", "Fries", true},
    {"doughnuts", "Plain_Doughnut", false},
    {"honey", "Honey", false},
};

// The Swedish words follow the names the naming game teaches ("kakor" are its "Kaka", cookies;
// "linser" its name for dalmoth, a fried snack).
const std::vector<JournalWord> kSwedishJournalWords = {
    {"bröd", "White_Bread", true},     {"ris", "White_Rice_Cooked", true},
    {"potatis", "Potato", true},       {"gröt", "Dhido", true},
    {"pasta", "Spaghetti", true},      {"fisk", "Fish", true},
    {"kyckling", "Chicken", true},     {"kött", "Mutton", true},
    {"ägg", "Boiled_Egg", true},       {"bönor", "Legumes", true},
    {"kikärtor", "Grams_Chana", true}, {"korv", "Buff_Sausage", true},
    {"mjölk", "Milk", true},           {"ost", "Cheese", true},
    {"smör", "Butter", true},          {"olja", "Oil", true},
    {"nötter", "Nuts", true},          {"godis", "Candies", true},
    {"kakor", "Cookie", true},         {"glass", "Icecream", true},
    {"chips", "Chips", true},          {"läsk", "Softdrink", true},
    {"juice", "Juice", true},          {"pizza", "Pizza", true},
    {"hamburgare", "Burger", true},    {"pommes frites", "Fries", true},
    {"linser", "Dalmoth", false},      {"honung", "Honey", false},
};

// Whole words only: "ost" is not found in "ostbollar", nor "bröd" in "fullkornsbröd". Bytes of
// multi-byte UTF-8 letters count as letters.
bool HasWord(const std::string& lowerText, const std::string& word) {
  // Takes an unsigned char because a plain char may be negative, and then the comparison with 0x80
  // would fail for multi-byte letters. Capitals are not covered: the text must already be in lower
  // case.
  auto isLetter = [](unsigned char c) { return (c >= 'a' && c <= 'z') || c >= 0x80; };
  // The search goes on one byte after each rejected hit, so a whole word later in the text is
  // still found after a partial one.
  for (size_t at = lowerText.find(word); at != std::string::npos; at = lowerText.find(word, at + 1)) {
    const size_t end = at + word.size();
    // In "peanuts" the word "nuts" is found at index 3, but the 'a' before it is a letter, so the
    // hit is rejected. The start and the end of the text count as word borders.
    const bool startsWord = at == 0 || !isLetter(static_cast<unsigned char>(lowerText[at - 1]));
    const bool endsWord = end == lowerText.size() || !isLetter(static_cast<unsigned char>(lowerText[end]));
    if (startsWord && endsWord) return true;
  }
  return false;
}

// The chapter's paragraphs that start with a food group's name in bold belong to that group.
Problems JournalGroupProblems(const std::string& chapter, const Json& groupNameList,
                              const std::vector<JournalWord>& words, const Json& foods) {
  Problems problems;
  const auto byKey = FoodsByKey(foods);
  // Filled first, from group id to the text after the heading; the words are judged only when all
  // paragraphs are known.
  std::map<std::string, std::string> paragraphOfGroup;
  size_t start = 0;
  while (start <= chapter.size()) {
    // find gives npos for the last paragraph, and min turns that into the end of the text. Start
    // then moves to two past the size, which ends the loop.
    const size_t end = std::min(chapter.find("\n\n", start), chapter.size());
    const std::string paragraph = chapter.substr(start, end - start);
    for (const auto& entry : groupNameList) {
      const std::string heading = "<b>" + entry["name"].get<std::string>() + "</b>";
      // rfind with position 0 can match only at the very start, so this is a test for a prefix. A
      // paragraph without such a heading, like an introduction, belongs to no group and is not
      // searched.
      if (paragraph.rfind(heading, 0) != 0) continue;
      // The heading is cut off, so a word in the group's own name does not count as naming a food.
      std::string lower = paragraph.substr(heading.size());
      std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
        // Only ASCII bytes are lowered. The bytes of a multi-byte letter pass unchanged, so
        // tolower cannot damage them.
        return c < 0x80 ? static_cast<char>(std::tolower(c)) : static_cast<char>(c);
      });
      // Stored under the id, which is what a food's foodGroup holds; the name in the heading is in
      // the language of the file.
      paragraphOfGroup[entry["id"].get<std::string>()] = lower;
    }
    start = end + 2;
  }
  for (const auto& w : words) {
    const auto food = byKey.find(w.key);
    if (food == byKey.end()) {
      problems.push_back("\"" + w.word + "\": no food " + w.key);
      continue;
    }
    const std::string group = food->second["foodGroup"].get<std::string>();
    // Applies to optional words too: they may be left out, but may not stand under a wrong group.
    for (const auto& [paragraphGroup, text] : paragraphOfGroup) {
      if (paragraphGroup != group && HasWord(text, w.word))
        problems.push_back("\"" + w.word + "\" is in the " + paragraphGroup + " paragraph, but " + w.key + " is " +
                           group);
    }
    const auto own = paragraphOfGroup.find(group);
    // A required word whose group has no paragraph counts as missing. A word moved to a wrong
    // paragraph thus gives two problems, one for where it is and one for where it is not.
    if (w.required && (own == paragraphOfGroup.end() || !HasWord(own->second, w.word)))
      problems.push_back("\"" + w.word + "\" is missing from the " + group + " paragraph");
  }
  return problems;
}

std::string SorterChapter(const Json& lang) {
  // Gives an empty string when no entry has this id, and the caller must check for that. The
  // caller also has to make sure that "screenTexts" exists.
  for (const auto& texts : lang["screenTexts"])
    if (texts["id"] == "FoodSorter") return texts["journalChapterText"].get<std::string>();
  return "";
}

// How many foods each game gets: enough for its plays and, for the food sorter and the meal
// game, enough of every group. Applies to the real content only.
Problems GameSizeProblems(const Json& foods) {
  Problems problems;
  const auto sound = WellFormed(foods);
  // A food is filed under each game it lists, so one food can count for several games.
  std::map<std::string, std::vector<Json>> byGame;
  std::vector<Json> naming;
  for (const auto& food : sound) {
    for (const auto& g : Games(food)) byGame[g].push_back(food);
    // Kept apart from the games listed by name, because listing the naming game is not enough:
    // another game must use the food as well.
    if (InNamingGame(food)) naming.push_back(food);
  }
  // Reports a shortfall only; there is no upper limit.
  auto need = [&](const std::string& what, size_t have, size_t least) {
    if (have < least)
      problems.push_back(what + ": has " + std::to_string(have) + ", needs at least " + std::to_string(least));
  };
  // Uses the stricter naming list and not the foods that merely list the game.
  need("NameTheFood", naming.size(), kNamingPlay);
  need("FoodSorter", byGame["FoodSorter"].size(), kOtherPlay);
  need("SugarRush", byGame["SugarRush"].size(), kMinSugarRushFoods);
  need("SaltSeeker", byGame["SaltSeeker"].size(), kOtherPlay);
  need("FatBuster", byGame["FatBuster"].size(), kOtherPlay);
  need("MasterChef", byGame["MasterChef"].size(), kMasterChefShelf);

  auto groupCount = [](const std::vector<Json>& list, const std::string& group) {
    return static_cast<size_t>(
        std::count_if(list.begin(), list.end(), [&](const Json& f) { return f["foodGroup"] == group; }));
  };
  for (const auto& group : kProperGroups)
    need("FoodSorter group " + group, groupCount(byGame["FoodSorter"], group), kMinPerSorterGroup);
  need("FoodSorter group Trash", groupCount(byGame["FoodSorter"], "Trash"), kMinPerSorterGroup);

  // The shelf shows 22 of the game's foods; when each group has more members than the shelf
  // leaves out, every shelf offers every group and any meal can be made right.
  const size_t chef = byGame["MasterChef"].size();
  // Tested before the subtraction because the counts are unsigned and 5 - 22 would wrap to a huge
  // number. With 25 foods 3 are left out, so a group needs 4 members to be sure of one on the
  // shelf.
  const size_t leftOut = chef > kMasterChefShelf ? chef - kMasterChefShelf : 0;
  for (const auto& group : kMasterChefGroups)
    need("MasterChef group " + group, groupCount(byGame["MasterChef"], group), leftOut + 1);

  std::vector<double> sugar;
  for (const auto& food : byGame["SugarRush"])
    if (Fraction(food, "sugar") >= 0.0) sugar.push_back(Fraction(food, "sugar"));
  // Sorting puts neighbouring shares side by side, so the smallest is in front, the largest at the
  // back and each gap is one subtraction.
  std::sort(sugar.begin(), sugar.end());
  // The test for empty must come first, since front and back need an element.
  if (sugar.empty() || sugar.front() >= 0.05 || sugar.back() <= 0.5)
    problems.push_back("SugarRush: sugar shares should reach from below 0.05 to above 0.5");
  // Starts at 1 to compare each share with the one before it. Shares of 0.3 and 0.55 with none
  // between them leave a gap of 0.25 and are reported.
  for (size_t i = 1; i < sugar.size(); ++i)
    if (sugar[i] - sugar[i - 1] > kMaxSugarGap)
      problems.push_back("SugarRush: no food between sugar shares " + std::to_string(sugar[i - 1]) + " and " +
                         std::to_string(sugar[i]));
  return problems;
}

// Everything the checkers read, in one value, so that a test can change any part of it and run
// them again.
struct Content {
  Json foods;
  Json pairs;
  Json names;
  std::vector<std::string> namingTable;
  std::vector<std::string> namingChosen;
};

std::vector<std::string> SwedishTableKeys() {
  std::vector<std::string> keys;
  // The keys come from the game's own table, so a change there reaches these checks without a
  // second list to maintain.
  for (const auto& [key, name] : plateful::NameTheFood::DefaultSwedishNames()) keys.push_back(key);
  return keys;
}

Content LoadContent() {
  Content c;
  const Json doc = ParseAsset("foods.json");
  // An expectation that lets the load go on: a missing source text is reported while the foods are
  // still checked.
  EXPECT_TRUE(doc.contains("sources") && doc["sources"].is_string() && !doc["sources"].get<std::string>().empty())
      << "foods.json needs a \"sources\" text naming its composition tables";
  // Falls back to an empty list, which a test must refuse itself where it matters, since an empty
  // list has no problems to report.
  c.foods = doc.contains("foods") ? doc["foods"] : Json::array();
  c.pairs = ParseAsset("scale_pairs.json");
  c.names = ParseAsset("food_names_sv.json");
  c.namingTable = SwedishTableKeys();
  c.namingChosen = kChosenForNaming;
  return c;
}

TEST(FoodData, FilesParseWithoutDuplicateKeys) {
  for (const auto& file : {"foods.json", "scale_pairs.json", "food_names_sv.json"}) {
    const auto text = ReadAsset(file);
    ASSERT_FALSE(text.empty()) << file << " is missing or empty";
    // Ends the test at text that does not parse, so what follows only has to report repeated keys.
    ASSERT_TRUE(Json::accept(text)) << file << " is not valid JSON";
    EXPECT_TRUE(DuplicateKeys(text).empty()) << file << ":" << Join(DuplicateKeys(text));
  }
}

TEST(FoodData, EveryFoodIsWellFormedAndConsistent) {
  const auto c = LoadContent();
  // Needed because the list check finds nothing wrong with an empty list.
  ASSERT_FALSE(c.foods.empty());
  const auto problems = FoodListProblems(c.foods);
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST(FoodData, EveryGameHasEnoughFoods) {
  const auto c = LoadContent();
  const auto problems = GameSizeProblems(c.foods);
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST(FoodData, ScalePairsAgreeWithTheData) {
  const auto c = LoadContent();
  const auto problems = PairProblems(c.pairs, c.foods);
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST(FoodData, NameTheFoodTakesTheSwedishTableAndTheChosenFoods) {
  const auto c = LoadContent();
  // Pins the size of the naming table, so a lost or added row is noticed even if the foods were
  // changed to match it.
  ASSERT_EQ(c.namingTable.size(), 69u);
  const auto problems = NamingSetProblems(c.foods, c.namingTable, c.namingChosen);
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST(FoodData, SwedishNamesCoverEveryFood) {
  const auto c = LoadContent();
  const auto problems = SwedishNameProblems(c.names, c.foods);
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST(FoodData, TheJournalNamesFoodsInTheirSorterGroups) {
  const auto c = LoadContent();
  // Ties each language file to its own word list; the foods and their groups are the same for
  // both.
  const struct {
    const char* file;
    const std::vector<JournalWord>& words;
  } languages[] = {{"lang/en.json", kEnglishJournalWords}, {"lang/sv.json", kSwedishJournalWords}};
  for (const auto& language : languages) {
    const Json lang = ParseAsset(language.file);
    // The chapter and the headings are read from these two members without further tests, so the
    // test must stop if one is absent.
    ASSERT_TRUE(lang.contains("foodGroupNameList") && lang.contains("screenTexts")) << language.file;
    const std::string chapter = SorterChapter(lang);
    ASSERT_FALSE(chapter.empty()) << language.file << " has no food-group chapter";
    // The headings are compared with the group names of the same language file, so a renamed group
    // needs the same change in the chapter.
    const auto problems = JournalGroupProblems(chapter, lang["foodGroupNameList"], language.words, c.foods);
    EXPECT_TRUE(problems.empty()) << language.file << ":" << Join(problems);
  }
}

// Art set A renders each picture from this font; a mistyped code point would leave the food
// without a picture there.
TEST(FoodData, EveryPictureExistsInTheEmojiFont) {
  const char* fontPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face face = nullptr;
  // Kept as a flag with a soft expectation: a fatal one would leave the test before the library is
  // released.
  const bool opened = FT_New_Face(library, fontPath, 0, &face) == 0;
  EXPECT_TRUE(opened) << fontPath << " cannot be opened; scripts/setup.sh installs fonts-noto-color-emoji";
  if (opened) {
    // WellFormed returns its own copies, so the loop does not depend on the temporary content. Its
    // foods have passed the emoji check, which means that stoul below meets only valid hex digits.
    for (const auto& food : WellFormed(LoadContent().foods)) {
      std::stringstream codes(food["emoji"].get<std::string>());
      std::string code;
      // Splits a sequence such as "2764-fe0f" into its code points. An empty emoji gives none, so
      // a food without a picture is passed over.
      while (std::getline(codes, code, '-')) {
        const auto cp = std::stoul(code, nullptr, 16);
        if (cp == 0xfe0f || cp == 0x200d) continue;  // selectors and joiners have no glyph of their own
        // FreeType returns glyph index 0 for a character that the font does not map.
        EXPECT_NE(FT_Get_Char_Index(face, cp), 0u)
            << food["name"].get<std::string>() << ": U+" << code << " is not in the emoji font";
      }
    }
    // The face belongs to the library and is released before it, and only if it was opened.
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
}

// --- The checks themselves, on a small fixture broken one way at a time ---

Content Fixture() {
  // Five foods, each there for some rule: Apple and Nuts differ widely in fat, Butter and the
  // sausage are close in salt, the sausage has no picture and Socks has no shares. The content
  // must satisfy every checker used on it, because the broken cases start from it.
  Content c;
  c.foods = Json::parse(R"([
    {"name": "Apple", "prettyName": "Apple", "foodGroup": "VitaminsFibres", "depictedWeight": 100,
     "inMiniGames": ["NameTheFood", "SugarRush", "FatBuster"],
     "sugar": {"name": "Sugar", "fractionOfWeight": 0.104, "contentGrams": 10.4},
     "fat": {"name": "Fat", "fractionOfWeight": 0.002, "contentGrams": 0.2},
     "salt": {"name": "Salt", "fractionOfWeight": 0.0, "contentGrams": 0.0},
     "kcalPer100g": 52, "scaleDown": false, "sfxPickup": "PickupCrunch", "emoji": "1f34e"},
    {"name": "Nuts", "prettyName": "Nuts", "foodGroup": "Fats", "depictedWeight": 50,
     "inMiniGames": ["NameTheFood", "FoodSorter", "FatBuster"],
     "sugar": {"name": "Sugar", "fractionOfWeight": 0.045, "contentGrams": 2.25},
     "fat": {"name": "Fat", "fractionOfWeight": 0.52, "contentGrams": 26},
     "salt": {"name": "Salt", "fractionOfWeight": 0.0, "contentGrams": 0.0},
     "kcalPer100g": 600, "scaleDown": false, "sfxPickup": "PickupCrunch", "emoji": "1f95c"},
    {"name": "Butter", "prettyName": "Butter", "foodGroup": "Fats", "depictedWeight": 10,
     "inMiniGames": ["NameTheFood", "SaltSeeker"],
     "sugar": {"name": "Sugar", "fractionOfWeight": 0.001, "contentGrams": 0.01},
     "fat": {"name": "Fat", "fractionOfWeight": 0.81, "contentGrams": 8.1},
     "salt": {"name": "Salt", "fractionOfWeight": 0.015, "contentGrams": 0.15},
     "kcalPer100g": 717, "scaleDown": false, "sfxPickup": "PickupSoft", "emoji": "1f9c8"},
    {"name": "Chicken_Sausage", "prettyName": "Chicken sausage", "foodGroup": "Protein",
     "depictedWeight": 50, "inMiniGames": ["NameTheFood", "SaltSeeker", "MasterChef"],
     "sugar": {"name": "Sugar", "fractionOfWeight": 0.015, "contentGrams": 0.75},
     "fat": {"name": "Fat", "fractionOfWeight": 0.15, "contentGrams": 7.5},
     "salt": {"name": "Salt", "fractionOfWeight": 0.018, "contentGrams": 0.9},
     "kcalPer100g": 210, "scaleDown": false, "sfxPickup": "PickupSoft", "emoji": ""},
    {"name": "Socks", "prettyName": "Socks", "foodGroup": "Trash", "depictedWeight": 40,
     "inMiniGames": ["NameTheFood", "FoodSorter"],
     "sugar": {"name": "Sugar", "fractionOfWeight": -1, "contentGrams": -1},
     "fat": {"name": "Fat", "fractionOfWeight": -1, "contentGrams": -1},
     "salt": {"name": "Salt", "fractionOfWeight": -1, "contentGrams": -1},
     "kcalPer100g": 0, "scaleDown": false, "sfxPickup": "PickupSoft", "emoji": "1f9e6"}
  ])");
  // Fat 0.002 against 0.52 makes Nuts, standing as b, the one with more, hence 2. Salt 0.015
  // against 0.018 is a ratio of 0.83, above the 0.75, hence 1.
  c.pairs = Json::parse(R"({
    "equalTolerance": {"minRatio": 0.75, "meaning": "smaller at least 0.75 of larger"},
    "FatBuster": [{"a": "Apple", "b": "Nuts", "balance012": 2}],
    "SaltSeeker": [{"a": "Chicken_Sausage", "b": "Butter", "balance012": 1}]
  })");
  c.names = Json::parse(R"({"Apple": "Äpple", "Nuts": "Nötter", "Butter": "Smör",
                            "Chicken_Sausage": "Kycklingkorv", "Socks": "Strumpor"})");
  c.namingTable = {"Apple", "Nuts", "Butter", "Chicken_Sausage"};
  // Socks is in the naming game but not in the table, so the path for chosen foods is used too.
  c.namingChosen = {"Socks"};
  return c;
}

// Runs the four checks that a small fixture can pass. The count of foods per game is left out, as
// five foods fall short of every minimum.
Problems AllFixtureProblems(const Content& c) {
  Problems all = FoodListProblems(c.foods);
  const auto pairs = PairProblems(c.pairs, c.foods);
  const auto names = SwedishNameProblems(c.names, c.foods);
  const auto naming = NamingSetProblems(c.foods, c.namingTable, c.namingChosen);
  all.insert(all.end(), pairs.begin(), pairs.end());
  all.insert(all.end(), names.begin(), names.end());
  all.insert(all.end(), naming.begin(), naming.end());
  return all;
}

// Returns a reference into the content so that a case can edit the food in place. A key that does
// not exist throws, so a mistyped case cannot pass without having changed anything.
Json& Food(Content& c, const std::string& key) {
  for (auto& food : c.foods)
    if (food["name"] == key) return food;
  throw std::runtime_error("no fixture food " + key);
}

// The baseline for the broken cases: since the untouched fixture gives no problems, whatever they
// find comes from the change they made.
TEST(FoodDataChecks, AcceptTheSoundFixture) {
  const auto problems = AllFixtureProblems(Fixture());
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

// Each case makes one change to a fresh fixture and names a part of the message it must cause. A
// new rule in the checkers needs a case here to show that it fires.
TEST(FoodDataChecks, ReportEachKindOfBrokenContent) {
  struct Case {
    const char* what;
    std::function<void(Content&)> breakIt;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"fields out of order",
       [](Content& c) {
         Json& apple = Food(c, "Apple");
         Json reordered = Json::object();
         // Putting prettyName first and then copying the rest gives the same fields in another
         // order, since ordered_json keeps the order of insertion.
         reordered["prettyName"] = apple["prettyName"];
         for (const auto& item : apple.items())
           if (item.key() != "prettyName") reordered[item.key()] = item.value();
         apple = reordered;
       },
       "fields must be exactly"},
      {"unknown group", [](Content& c) { Food(c, "Apple")["foodGroup"] = "Fruit"; }, "unknown food group"},
      {"share above one", [](Content& c) { Food(c, "Apple")["salt"]["fractionOfWeight"] = 1.2; }, "outside 0..1"},
      {"grams not matching the portion", [](Content& c) { Food(c, "Apple")["sugar"]["contentGrams"] = 50; },
       "is not fractionOfWeight x depictedWeight"},
      {"grams without a share", [](Content& c) { Food(c, "Socks")["fat"]["contentGrams"] = 3; },
       "contentGrams given while"},
      {"shares over the whole",
       [](Content& c) {
         // The 3.0 g match 0.3 of the 10 g portion. Otherwise the nutrient check would object and
         // the entry check would return before it adds up the shares, here 1.125.
         Food(c, "Butter")["sugar"] = {{"name", "Sugar"}, {"fractionOfWeight", 0.3}, {"contentGrams", 3.0}};
       },
       "more than its weight"},
      {"decimal slip in fat",
       [](Content& c) {
         // Ten times or more the usual fat, with matching grams: 0.95 × (39 + 180) is about 208
         // kcal, far above the 52 that are given.
         Food(c, "Apple")["fat"] = {{"name", "Fat"}, {"fractionOfWeight", 0.2}, {"contentGrams", 20.0}};
       },
       "more energy than"},
      {"upper-case emoji", [](Content& c) { Food(c, "Apple")["emoji"] = "1F34E"; }, "emoji must be"},
      {"picture shared", [](Content& c) { Food(c, "Socks")["emoji"] = "1f34e"; }, "already has the picture"},
      {"game in wrong case", [](Content& c) { Food(c, "Nuts")["inMiniGames"].push_back("sugarrush"); },
       "unknown mini-game"},
      {"key used twice", [](Content& c) { Food(c, "Socks")["name"] = "Apple"; }, "used twice"},
      {"naming game only", [](Content& c) { Food(c, "Socks")["inMiniGames"] = {"NameTheFood"}; },
       "listed only for NameTheFood"},
      {"table food left out of naming",
       [](Content& c) {
         // The food still exists and is well formed, so the message is about the naming game and
         // not about a missing key.
         Food(c, "Nuts")["inMiniGames"] = {"FoodSorter", "FatBuster"};
       },
       "in the Swedish name table but not in the naming game"},
      {"naming food neither in the table nor chosen", [](Content& c) { c.namingChosen.clear(); },
       "neither in the Swedish name table nor chosen"},
      {"chosen food left out", [](Content& c) { Food(c, "Socks")["inMiniGames"] = {"FoodSorter"}; },
       "chosen for the naming game but not in it"},
      {"table names no food", [](Content& c) { c.namingTable.push_back("Walnut"); }, "no food has that key"},
      {"Swedish name missing", [](Content& c) { c.names.erase("Socks"); }, "has no Swedish name"},
      {"meal game group", [](Content& c) { Food(c, "Butter")["inMiniGames"].push_back("MasterChef"); },
       "MasterChef only takes"},
      {"sugar game without picture", [](Content& c) { Food(c, "Apple")["emoji"] = ""; }, "without a picture"},
      {"more-pair reversed", [](Content& c) { c.pairs["FatBuster"][0]["balance012"] = 0; }, "has less"},
      {"more-pair too close",
       [](Content& c) {
         // Apple now has 0.45 of fat to the 0.52 of Nuts: still less, so the order is right, but
         // the ratio of 0.87 is above 0.75.
         Food(c, "Apple")["fat"] = {{"name", "Fat"}, {"fractionOfWeight", 0.45}, {"contentGrams", 45.0}};
         // The energy must rise with the fat: 0.95 × (39 + 405) is about 422, which 450 covers.
         // With the old 52 the entry would be faulty and the pair check would report a missing
         // food instead.
         Food(c, "Apple")["kcalPer100g"] = 450;
       },
       "too close in fat"},
      {"equal pair apart",
       [](Content& c) {
         // 0.01 against 0.018 is a ratio of 0.56, below 0.75, and 0.1 g still match the 10 g
         // portion.
         Food(c, "Butter")["salt"] = {{"name", "Salt"}, {"fractionOfWeight", 0.01}, {"contentGrams", 0.1}};
       },
       "said to be about equal in salt"},
      {"pair names a missing food", [](Content& c) { c.pairs["FatBuster"][0]["b"] = "Walnut"; },
       "no food with key Walnut"},
      {"food in two pairs",
       [](Content& c) {
         // The same two foods turned round, with a balance that is right for this order, so the
         // repeat itself is what is wrong with the pair.
         c.pairs["FatBuster"].push_back({{"a", "Nuts"}, {"b", "Apple"}, {"balance012", 0}});
       },
       "in more than one pair"},
      {"food lists a scale game without a pair",
       [](Content& c) { Food(c, "Socks")["inMiniGames"].push_back("SaltSeeker"); }, "but is in no pair"},
      {"Swedish name with separator", [](Content& c) { c.names["Apple"] = "Äpple|"; }, "must not contain '|'"},
      {"Swedish name blank", [](Content& c) { c.names["Butter"] = "  "; }, "has no Swedish name"},
      {"Swedish names alike", [](Content& c) { c.names["Nuts"] = " Äpple "; }, "same Swedish name"},
      {"Swedish name for nothing", [](Content& c) { c.names["Walnut"] = "Valnöt"; }, "but no food"},
  };
  for (const auto& tc : cases) {
    // A new fixture for each case, so that changes do not add up.
    auto content = Fixture();
    tc.breakIt(content);
    const auto problems = AllFixtureProblems(content);
    // One match is enough: a single change may rightly trip other checks as well, so further
    // problems are not counted against the case.
    const bool found = std::any_of(problems.begin(), problems.end(),
                                   [&](const std::string& p) { return p.find(tc.expected) != std::string::npos; });
    EXPECT_TRUE(found) << tc.what << ": expected a problem containing \"" << tc.expected
                       << "\", got:" << Join(problems);
  }
}

TEST(FoodDataChecks, JournalWordsMustStandInTheirGroupsParagraph) {
  const Content c = Fixture();
  const Json groups = Json::parse(R"([{"id": "Protein", "name": "Protein"}, {"id": "Fats", "name": "Fats"},
                                      {"id": "LowNutritionFoods", "name": "Sometimes foods"}])");
  // Butter is optional, so the chapters may leave it out but may not put it under another group.
  const std::vector<JournalWord> words = {
      {"sausages", "Chicken_Sausage", true}, {"nuts", "Nuts", true}, {"butter", "Butter", false}};
  // The first chapter must pass: its introduction has no heading and is not searched, and
  // "Sausages" matches after lowering. The last one gives two problems for the sausages, in the
  // wrong paragraph and missing from their own, and one for butter.
  struct Case {
    const char* chapter;
    std::vector<std::string> expected;
  } cases[] = {
      {"Intro with nuts.\n\n<b>Protein</b> is in Sausages.\n\n<b>Fats</b> are in nuts and butter.", {}},
      // A word inside a longer word does not count.
      {"<b>Protein</b> is in sausages.\n\n<b>Fats</b> are in peanuts.", {"\"nuts\" is missing from the Fats"}},
      {"<b>Protein</b> is in fish.\n\n<b>Fats</b> are in nuts.\n\n<b>Sometimes foods</b> are sausages and butter.",
       {"\"sausages\" is in the LowNutritionFoods paragraph, but Chicken_Sausage is Protein",
        "\"sausages\" is missing from the Protein", "\"butter\" is in the LowNutritionFoods paragraph"}},
  };
  for (const Case& tc : cases) {
    const auto problems = JournalGroupProblems(tc.chapter, groups, words, c.foods);
    // The equal count makes the list exact: a problem beyond the expected ones fails the case too.
    EXPECT_EQ(problems.size(), tc.expected.size()) << tc.chapter << ":" << Join(problems);
    for (const auto& expected : tc.expected) {
      EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                              [&](const std::string& p) { return p.find(expected) != std::string::npos; }))
          << tc.chapter << ": missing \"" << expected << "\" in:" << Join(problems);
    }
  }
}

TEST(FoodDataChecks, FindDuplicateKeysAtAnyDepth) {
  // "x" stands twice but in two different objects, which is allowed.
  EXPECT_TRUE(DuplicateKeys(R"({"a": {"x": 1, "y": 2}, "b": {"x": 3}})").empty());
  const auto problems = DuplicateKeys(R"({"Apple": "Äpple", "foods": [{"name": 1, "name": 2}], "Apple": "x"})");
  // Must stop the test on another count, as the two entries are read by index below.
  ASSERT_EQ(problems.size(), 2u) << Join(problems);
  // Problems come in the order of parsing: the inner "name" repeats before the outer "Apple" does.
  // That the second Apple is found shows that the outer keys outlast the nested objects.
  EXPECT_NE(problems[0].find("\"name\""), std::string::npos);
  EXPECT_NE(problems[1].find("\"Apple\""), std::string::npos);
}

TEST(FoodDataChecks, CountShortfallsPerGameAndGroup) {
  // The fixture is far too small for real plays: every game and sorter group must be reported.
  const auto problems = GameSizeProblems(Fixture().foods);
  // The counts follow from the fixture: all five foods are in the naming game, Nuts and Socks in
  // the sorter, Apple alone in SugarRush and the sausage alone in MasterChef. Apple's sugar share
  // of 0.104 is neither below 0.05 nor above 0.5, so the range is reported as well.
  for (const auto& expected : {"NameTheFood: has 5", "FoodSorter: has 2", "SugarRush: has 1", "MasterChef: has 1",
                               "FoodSorter group Calcium: has 0", "SugarRush: sugar shares should reach"}) {
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                            [&](const std::string& p) { return p.find(expected) != std::string::npos; }))
        << "missing \"" << expected << "\" in:" << Join(problems);
  }
}

}  // namespace

/*
 * Small helpers that work on what the caller passes in and keep no state of their own. They are
 * independent of one another, except that the star lookup loads through TryLoadSprite and the file
 * listing cleans its paths with FixPathSlashes. Null objects are tolerated: the tree and button
 * helpers then do nothing, or return -1 for an index.
 */
#include "game/core/Utils.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "game/core/Paths.h"

namespace plateful {

int64_t Utils::currentTimeMillis() { return engine::Clock::Get().WallMillis() - Jan1st1970; }

// Rounds to the nearest step, with exact halves going to the even neighbour: 0.125 to two decimals
// becomes 12.5 after scaling, then 12, then 0.12. With no decimals 2.5 gives 2 and 3.5 gives 4.
float Utils::RoundToPresicion(float f, int decimalCnt) {
  const float scale = static_cast<float>(std::pow(10.0f, static_cast<float>(decimalCnt)));
  const float x = f * scale;
  const float whole = std::trunc(x);
  const float fraction = x - whole;
  float rounded;
  if (x >= 0 && fraction == 0.5f) {
    rounded = std::fmod(whole, 2.0f) == 0 ? whole : whole + 1;
  } else if (x < 0 && fraction == -0.5f) {
    // trunc cuts towards zero, so the fraction carries the sign of x: -3.5 splits into -3 and
    // -0.5, and the odd -3 moves on to -4, while -2.5 stays at -2.
    rounded = std::fmod(whole, 2.0f) == 0 ? whole : whole - 1;
  } else {
    rounded = x >= 0 ? std::floor(x + 0.5f) : std::ceil(x - 0.5f);
  }
  return rounded / scale;
}

void Utils::SaveToJsonFile(const engine::Serializable& obj, const std::string& filename,
                           const std::string& tempFolder) {
  const std::string text = engine::Json::Write(obj, engine::JsonStyle::Indented);
  // A failed write shows up in the debug log only; the caller gets no result to check.
  if (engine::Status written = engine::Files::WriteAllText(filename, text, tempFolder); !written) {
    engine::Debug::Log(written.message());
  }
}

std::optional<engine::Sprite> Utils::TryLoadSprite(std::string_view path, std::optional<engine::Sprite> def,
                                                   bool* success) {
  // Through the sprite store, so the picture keeps its nine-slice borders.
  std::shared_ptr<const engine::Sprite> sprite = engine::Resources::LoadSprite(path);
  if (success) *success = sprite != nullptr;
  if (!sprite) return def;
  return *sprite;
}

std::optional<engine::Sprite> Utils::GetStarSprite(int cnt, GraphicAlternative graphicAlternative) {
  const std::string path = std::string(Paths::graphicsInterface) + "Stars/" + std::string(ToName(graphicAlternative)) +
                           "/Stars" + std::to_string(cnt);
  return TryLoadSprite(path, std::nullopt);
}

void Utils::SetButtonClickAction(engine::Button* btn, std::function<void()> action) {
  if (!btn) return;
  // Without this, setting an action a second time would run both on one click.
  btn->onClick.RemoveAllListeners();
  btn->onClick.AddListener(std::move(action));
}

int Utils::GetChildIdx(const engine::GameObject* parent, const engine::GameObject* child) {
  if (!parent || !child) return -1;
  for (int i = 0; i < parent->childCount(); ++i) {
    // Compares identity, not names, so children that share a name are told apart.
    if (parent->GetChild(i) == child) return i;
  }
  return -1;
}

void Utils::RemoveAllChildren(const engine::Component* c) {
  engine::GameObject* object = c ? c->gameObject() : nullptr;
  if (!object) return;
  while (object->childCount() > 0) {
    // Index 0 is right on every pass, because the remaining children move up once this one is
    // gone.
    engine::GameObject* child = object->GetChild(0);
    child->SetParent(nullptr, true);
    if (child->parent() == object) {  // the move was refused: destroy in place to end the loop
      engine::Object::DestroyImmediate(child);
      continue;
    }
    engine::Object::Destroy(child);
  }
}

void Utils::ResetTransform(engine::RectTransform& t) {
  t.SetLocalPosition({0, 0, 0});
  t.SetLocalRotation(0);
  t.SetLocalScale(engine::Vector3::One());
}

void Utils::RandomizeChildOrder(engine::GameObject* parent) {
  if (!parent) return;
  std::vector<engine::GameObject*> children;
  for (int i = 0; i < parent->childCount(); ++i) children.push_back(parent->GetChild(i));
  while (!children.empty()) {
    // Relies on Range leaving out its upper bound: with three children left the index is 0, 1 or
    // 2.
    const int index = engine::Random::Range(0, static_cast<int>(children.size()));
    engine::GameObject* drawn = children[static_cast<std::size_t>(index)];
    children.erase(children.begin() + index);
    drawn->SetAsFirstSibling();
  }
}

// Works on its own copy of the text: "logs\a.json" comes back as "logs/a.json".
std::string Utils::FixPathSlashes(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

std::vector<std::string> Utils::GetFullFileNames(const std::string& dir) {
  std::vector<std::string> files = engine::Files::ListFiles(dir, "*", true);
  for (std::string& file : files) file = FixPathSlashes(std::move(file));
  return files;
}

std::string Utils::TrimBlanks(std::string_view s) {
  // Gives the length in bytes of the blank at position i, so the loops can step over a two-byte
  // no-break space whole; 0 means no blank and ends the scan.
  auto blankAt = [&s](std::size_t i, bool fromEnd) -> std::size_t {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    if (!fromEnd && c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xA0) return 2;
    if (fromEnd && c == 0xA0 && i > 0 && static_cast<unsigned char>(s[i - 1]) == 0xC2) return 2;
    return 0;
  };
  std::size_t from = 0;
  while (from < s.size()) {
    const std::size_t n = blankAt(from, false);
    if (n == 0) break;
    from += n;
  }
  std::size_t to = s.size();
  // Reached only while something is left: in a text of blanks alone `from` has already met `to`,
  // and the result is empty.
  while (to > from) {
    const std::size_t n = blankAt(to - 1, true);
    if (n == 0) break;
    to -= n;
  }
  return std::string(s.substr(from, to - from));
}

}  // namespace plateful

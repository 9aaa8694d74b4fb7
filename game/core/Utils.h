#pragma once
// Stateless helpers used all over the game: wall-clock milliseconds, the rounding of shown
// numbers, records to and from JSON files, lookups in the scene tree, the two shuffles,
// recursive file listing, sprites by resource path and a button's one click action.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/io/Debug.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/render/Sprite.h"
#include "game/core/GraphicAlternative.h"
#include "game/food/FoodTextureUtils.h"

namespace engine {
class Button;
}

namespace plateful {

class Utils {
 public:
  // The epoch of currentTimeMillis, 1970-01-01 00:00:00 UTC, in milliseconds.
  static constexpr int64_t Jan1st1970 = 0;

  // Milliseconds since 1970 UTC, truncated, on the engine's (injectable) wall clock.
  static int64_t currentTimeMillis();
  // `f` rounded to `decimalCnt` places in single precision; exact halves go to the even
  // neighbour (2.5 -> 2, 3.5 -> 4, 12.25 at one place -> 12.2). ("Presicion" is the established
  // name of this operation, misspelt as it is everywhere it is referred to; kept so.)
  static float RoundToPresicion(float f, int decimalCnt);

  // Writes `obj` as indented JSON, replacing `filename` as a whole: a failure at any point
  // leaves the previous file as it was. Failures are written to the debug log as messages. The
  // temporary file of the write lies in `tempFolder` (empty: beside the file).
  static void SaveToJsonFile(const engine::Serializable& obj, const std::string& filename,
                             const std::string& tempFolder = {});
  // Overwrites the fields of `obj` that the file names; on any failure logs
  // "<filename> error <why>" and leaves `obj` as it was.
  template <class T>
  static T& LoadFromJsonFile(T& obj, const std::string& filename);

  // Among `c`'s object and its descendants, the first T on an object named exactly `name`.
  template <class T>
  static T* GetChildComponentByName(const engine::Component* c, std::string_view name,
                                    bool includeInactive = false) {
    return engine::GetChildComponentByName<T>(c, name, includeInactive);
  }
  // The T components of `parent`'s own object, followed by those of its active subtree, which
  // starts with the object itself again (so its own components appear twice).
  template <class T>
  static std::vector<T*> GetComponentsIncludingChildren(const engine::Component* parent);
  // The T components of `root` and its descendants whose objects are switched on as seen from
  // `root` (the flags above it are not asked), depth-first in child order. For a live screen
  // that is its active subtree; for a template below the switched-off store it is the subtree
  // the screen will have active once cloned.
  template <class T>
  static std::vector<T*> GetComponentsInActiveSubtree(const engine::GameObject* root);
  template <class T>
  static T* GetOrAddComponent(engine::GameObject* obj) {
    if (T* found = obj->GetComponent<T>()) return found;
    return obj->AddComponent<T>();
  }
  // Index of `child` among `parent`'s direct children; -1 when it is not one.
  static int GetChildIdx(const engine::GameObject* parent, const engine::GameObject* child);
  // Detaches and destroys (at the end of the frame) every child of `c`'s object.
  static void RemoveAllChildren(const engine::Component* c);
  static void ResetTransform(engine::RectTransform& t);
  // Without surrounding white space: ASCII blanks and the no-break space (U+00A0), which a
  // table edited by hand easily carries.
  static std::string TrimBlanks(std::string_view s);
  // Moves the children, drawn at random one after another, each to the first place.
  static void RandomizeChildOrder(engine::GameObject* parent);

  // A random permutation of `list` (which is left as it is), on the engine's random source.
  template <class T>
  static std::vector<T> Randomize(const std::vector<T>& list);

  static constexpr std::array<GraphicAlternative, 2> graphicAlternatives{GraphicAlternative::AltA,
                                                                         GraphicAlternative::AltB};

  // The picture at the resource path (no extension) as a sprite of the whole texture, pivot at
  // the centre; `def` when there is none. A missing picture is no error here: callers that need
  // it report it themselves.
  static std::optional<engine::Sprite> TryLoadSprite(std::string_view path, std::optional<engine::Sprite> def,
                                                     bool* success = nullptr);
  // Graphics/Interface/Stars/<AltA|AltB>/Stars<cnt>; nothing when that picture does not exist.
  static std::optional<engine::Sprite> GetStarSprite(int cnt, GraphicAlternative graphicAlternative);
  // The button ends with exactly one code-added click handler, `action` (authored ones stay).
  static void SetButtonClickAction(engine::Button* btn, std::function<void()> action);

  static std::string FixPathSlashes(std::string path);
  // Every file below `dir`: each subfolder's files (recursively) before the folder's own.
  static std::vector<std::string> GetFullFileNames(const std::string& dir);

  // The food pictures' fill lookup and mask; computed in FoodTextureUtils, which the build step
  // that makes the food item data calls.
  static FoodTextureUtils::FillLookup GetFillPercentageLookup(const engine::Texture& srcTexture) {
    return FoodTextureUtils::GetFillPercentageLookup(srcTexture);
  }
  static std::shared_ptr<engine::Texture> CreateMaskTexture(const engine::Texture& srcTexture,
                                                            const std::string& filenamePrefix) {
    return FoodTextureUtils::CreateMaskTexture(srcTexture, filenamePrefix);
  }
};

template <class T>
T& Utils::LoadFromJsonFile(T& obj, const std::string& filename) {
  engine::Result<std::string> text = engine::Files::ReadAllText(filename);
  if (!text) {
    engine::Debug::LogError(filename + " error " + text.message());
    return obj;
  }
  T read = obj;  // read into a copy, so that a malformed file changes nothing
  engine::JsonReadResult result = engine::Json::Read(text.value(), read);
  if (!result) {
    engine::Debug::LogError(filename + " error " + result.error);
    return obj;
  }
  obj = std::move(read);
  return obj;
}

template <class T>
std::vector<T*> Utils::GetComponentsIncludingChildren(const engine::Component* parent) {
  std::vector<T*> found = parent->GetComponents<T>();
  for (T* t : parent->GetComponentsInChildren<T>(false)) found.push_back(t);
  return found;
}

template <class T>
std::vector<T*> Utils::GetComponentsInActiveSubtree(const engine::GameObject* root) {
  std::vector<T*> found;
  if (!root) return found;
  for (T* t : root->GetComponents<T>()) found.push_back(t);
  for (int i = 0; i < root->childCount(); ++i) {
    const engine::GameObject* child = root->GetChild(i);
    if (!child->activeSelf()) continue;
    for (T* t : GetComponentsInActiveSubtree<T>(child)) found.push_back(t);
  }
  return found;
}

template <class T>
std::vector<T> Utils::Randomize(const std::vector<T>& list) {
  std::vector<T> rest = list;
  std::vector<T> result;
  result.reserve(list.size());
  while (!rest.empty()) {
    const int index = engine::Random::Range(0, static_cast<int>(rest.size()));
    // The first element equal to the drawn one leaves: with duplicates the same values remain.
    auto first = rest.begin();
    while (!(*first == rest[static_cast<std::size_t>(index)])) ++first;
    result.push_back(std::move(*first));
    rest.erase(first);
  }
  return result;
}

}  // namespace plateful

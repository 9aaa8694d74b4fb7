/*
 * Builds activity cards in two stages and moves them at run time. BuildPrefabs fills the template
 * container with one named card per table entry, its pictures already loaded for each art set;
 * CreateInstance finds a template by that name and adds what depends on the minutes: caption,
 * clock picture and score. The templates must therefore exist before the first card is asked for.
 * A started card remembers its parent as home, reports drag begins to the Activate above it, and
 * changes parent through GoToTransform.
 */
#include "game/minigames/activate/Activity.h"

#include "engine/core/Scene.h"
#include "engine/io/Debug.h"
#include "engine/io/FieldVisitor.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameControl.h"
#include "game/core/Paths.h"
#include "game/core/Utils.h"
#include "game/localization/Language.h"
#include "game/minigames/activate/Activate.h"
#include "game/widgets/FxMoveToTransform.h"

namespace plateful {

void Activity::Type::Describe(engine::FieldVisitor& v) {
  v.Field("name", name);
  v.Field("intensity", intensity);
}

const std::vector<Activity::Type>& Activity::types() {
  // Each name serves as template name, CreateInstance's lookup key and picture file name, so
  // renaming an entry without its picture makes the card fall back to the default one.
  static const std::vector<Type> _types{
      {"Chess", 0},    {"Gaming", 0},  {"Nap", 0},       {"Reading", 0}, {"TV", 0},      {"Shopping", 1},
      {"Discgolf", 1}, {"Cycling", 1}, {"Lawnmower", 1}, {"Cooking", 1}, {"Walking", 1}, {"Hockey", 2},
      {"Weight", 2},   {"Dancing", 2}, {"Football", 2},  {"Running", 2}, {"Bandy", 2}};
  return _types;
}

engine::GameObject* Activity::wipPrefabContainer() {
  static engine::Ref<engine::GameObject> _wipPrefabContainer;
  return SceneTreeUtils::FindInCurrentScene(wipPrefabContainerName, _wipPrefabContainer);
}

Activity* Activity::CreateInstance(const Type& type, int durationMinutes) {
  engine::GameObject* container = wipPrefabContainer();
  const Activity* source = nullptr;
  // Only direct children are compared and the first match wins. Without a container the loop is
  // skipped, so both misses end in the error below.
  for (int i = 0; container && i < container->childCount() && !source; ++i) {
    engine::GameObject* child = container->GetChild(i);
    if (child->name() == type.name) source = child->GetComponent<Activity>();
  }
  if (!source) {
    engine::Debug::LogError("Activity " + type.name + "saknas");
    return nullptr;
  }
  Activity* card = Instantiate(source, nullptr);
  if (!card) return nullptr;
  card->gameObject()->SetName(type.name + std::to_string(durationMinutes));
  if (engine::Text* text = card->caption.get()) {
    text->SetText(Language::Format(GameControl::language().activityDurationFmt, durationMinutes));
  }
  if (engine::Image* clockImage = card->clock.get()) {
    // For 30 minutes the file name is clock_30. If it can't be loaded, the clock gets an empty
    // sprite instead of keeping the template's.
    const std::string path =
        std::string(Paths::graphicsActivities) + std::string(clockPicturePrefix) + std::to_string(durationMinutes);
    clockImage->sprite = Utils::TryLoadSprite(path, std::nullopt).value_or(engine::Sprite());
  }
  // Running (intensity 2) for 30 minutes scores 60, half of a day's need; an activity of intensity
  // 0 scores 0 however long it lasts.
  card->score = type.intensity * durationMinutes;
  return card;
}

// The clearing loop relies on DestroyImmediate lowering childCount at once, or it would not end.
// Without the clearing, a second build would leave two templates of each name.
void Activity::BuildPrefabs() {
  engine::GameObject* container = wipPrefabContainer();
  if (!container) {
    engine::Debug::LogError("No " + std::string(wipPrefabContainerName) + " to build the activity templates in");
    return;
  }
  while (container->childCount() > 0) DestroyImmediate(container->GetChild(container->childCount() - 1));
  for (const Type& type : types()) BuildPrefab(type);
}

void Activity::BuildPrefab(const Type& type) {
  engine::GameObject* container = wipPrefabContainer();
  const std::string templatePath = std::string(Paths::prefabs) + std::string(templateName);
  const engine::GameObject* source = engine::Resources::LoadTemplate(templatePath);
  // The message names the container if that is missing, whether or not the template loaded.
  if (!container || !source) {
    engine::Debug::LogError("No " + std::string(container ? templatePath : wipPrefabContainerName) +
                            " to build the activity template " + type.name);
    return;
  }
  engine::GameObject* object = Instantiate(source, container);
  auto* card = object ? object->GetComponent<Activity>() : nullptr;
  if (!card) {
    engine::Debug::LogError("The template " + templatePath + " has no Activity");
    // The copy already sits in the container, so it is removed rather than left among the
    // templates.
    if (object) DestroyImmediate(object);
    return;
  }
  object->SetName(type.name);
  card->type = type;
  card->caption = object->GetComponentInChildren<engine::Text>(true);
  card->image = Utils::GetChildComponentByName<engine::Image>(card, "Image", true);
  card->clock = Utils::GetChildComponentByName<engine::Image>(card, "Clock", true);
  card->sprites.clear();
  card->bgSprites.clear();
  // SetGraphicAlternative indexes both lists by the enum's number, so graphicAlternatives must be
  // in enum order. A picture that fails to load still adds an empty sprite, which keeps the later
  // positions right.
  for (GraphicAlternative alt : Utils::graphicAlternatives) {
    card->sprites.push_back(GetImageSprite(type.name, alt));
    card->bgSprites.push_back(GetImageSprite(backgroundPictureName, alt));
  }
  card->SetGraphicAlternative(GraphicAlternative::AltA);
}

// Falling back to the default picture is silent; only when that fails too is an error logged and
// an empty sprite returned.
engine::Sprite Activity::GetImageSprite(std::string_view name, GraphicAlternative alt) {
  const std::string folder = std::string(Paths::graphicsActivities) + std::string(ToName(alt)) + "/";
  if (auto sprite = Utils::TryLoadSprite(folder + std::string(name), std::nullopt)) return *sprite;
  if (auto fallback = Utils::TryLoadSprite(folder + std::string(defaultPictureName), std::nullopt)) return *fallback;
  engine::Debug::LogError("No activity picture " + folder + std::string(name) + " nor its default");
  return {};
}

// An animated move takes two passes: the first starts the flight and returns, and the arrival
// callback calls this method again with animate off to do the actual placing. doWhenDone runs only
// in that second pass.
void Activity::GoToTransform(engine::GameObject* trans, bool animate, std::function<void()> doWhenDone) {
  if (animate) {
    // Either object may be destroyed during the flight, hence Refs. If the card is gone on
    // arrival, nothing is placed and doWhenDone is not run.
    const engine::Ref<Activity> self(this);
    const engine::Ref<engine::GameObject> destination(trans);
    auto* fx = FxMoveToTransform::Begin(gameObject(), trans, [self, destination, doWhenDone] {
      if (Activity* card = self.get()) card->GoToTransform(destination.get(), false, doWhenDone);
    });
    if (fx) fx->scaleAsWell = true;
    return;
  }
  SetParent(trans);
  // Position and scale are relative to the parent, so they are set after the re-parenting.
  SetLocalPosition({0, 0, 0});
  SetLocalScale({1, 1, 1});
  EnableDragStart(true);
  if (doWhenDone) doWhenDone();
}

void Activity::SetGraphicAlternative(GraphicAlternative alt) {
  const auto index = static_cast<std::size_t>(alt);
  graphicAlternative = alt;
  // A list too short for the index leaves the present picture in place, though the new art set is
  // already recorded.
  if (engine::Image* picture = image.get(); picture && index < sprites.size()) picture->sprite = sprites[index];
  if (auto* background = GetComponent<engine::Image>(); background && index < bgSprites.size()) {
    background->sprite = bgSprites[index];
  }
}

void Activity::OnBeginDrag(engine::PointerEventData& eventData) {
  // Held across the base call so that no member is touched if the card is destroyed during it.
  engine::Ref<Activity> self(this);
  Draggable::OnBeginDrag(eventData);
  if (!self.get()) return;
  if (auto* game = GetComponentInParent<Activate>(true)) game->OnBeginDrag(*this);
}

void Activity::Start() {
  Super::Start();
  // The card must already be in its shelf placeholder when it starts, as that parent is what gets
  // recorded.
  homeTransform = gameObject()->parent();
}

}  // namespace plateful

#pragma once
// Activity: one card of the activity-planning game — a draggable tile with the activity's
// picture on its art set's background, a clock picture and the duration as text, worth
// intensity × minutes points. Cards are single instances: a drag moves the card itself. Each
// one lives in its placeholder on the shelf (homeTransform) or in a slot's container, and moves
// between them with GoToTransform.
//
// Templates: one per type of the fixed table, built under the scene object "ActivityPrefabish"
// (by BuildPrefabs, from the resource template "Prefabs/Activity") while the screen templates are
// built; CreateInstance copies one for a duration.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/io/Serializable.h"
#include "engine/render/Sprite.h"
#include "game/core/GraphicAlternative.h"
#include "game/widgets/Draggable.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace plateful {

class Activity : public Draggable {
  PLATEFUL_COMPONENT(Activity, Draggable)

  struct Type final : engine::Serializable {
    Type() = default;
    Type(std::string name_, int32_t intensity_) : name(std::move(name_)), intensity(intensity_) {}
    std::string name;
    // Points per minute: 0, 1 or 2.
    int32_t intensity = 0;
    void Describe(engine::FieldVisitor& v) override;
  };

  static constexpr std::string_view wipPrefabContainerName = "ActivityPrefabish";
  static constexpr std::string_view templateName = "Activity";
  static constexpr std::string_view backgroundPictureName = "ActivityBackground";
  static constexpr std::string_view defaultPictureName = "default";
  static constexpr std::string_view clockPicturePrefix = "clock_";

  int32_t score = 0;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Image> clock;
  engine::Ref<engine::Text> caption;
  std::vector<engine::Sprite> sprites;
  std::vector<engine::Sprite> bgSprites;
  engine::Ref<engine::GameObject> homeTransform;
  Type type;
  GraphicAlternative graphicAlternative = GraphicAlternative::AltA;

  // The fixed table of activity types, made on first use, in its one order.
  static const std::vector<Type>& types();
  // The container of the card templates, "ActivityPrefabish" anywhere in the scene (switched off
  // or not); looked up again once the cached one has gone.
  static engine::GameObject* wipPrefabContainer();

  // A copy of the template of `type`, named <type name><minutes>, with its duration caption,
  // clock picture and score; none (with "Activity <name>saknas") without a template.
  static Activity* CreateInstance(const Type& type, int durationMinutes);
  // Empties the template container and builds one template per type, in table order.
  static void BuildPrefabs();
  static void BuildPrefab(const Type& type);
  // Graphics/Activities/<AltA|AltB>/<name>, or the "default" picture of that art set.
  static engine::Sprite GetImageSprite(std::string_view name, GraphicAlternative alt);

  // Moves the card into `trans`: with `animate` it flies there (scaling to it) first; on arrival
  // it is re-parented there at (0, 0, 0), scale 1, through the logging setters, and draggable
  // again; then `doWhenDone`.
  void GoToTransform(engine::GameObject* trans, bool animate, std::function<void()> doWhenDone = {});
  // Shows the art set's picture and background.
  void SetGraphicAlternative(GraphicAlternative alt);

  // Runs the Draggable drag begin, then tells the game above (Activate::OnBeginDrag).
  void OnBeginDrag(engine::PointerEventData& eventData) override;

  void VisitRefs(engine::RefVisitor& v) {
    v(image);
    v(clock);
    v(caption);
    v(homeTransform);
  }

 protected:
  // Start step: the Draggable start, then the card's current parent becomes its home.
  void Start() override;
};

}  // namespace plateful

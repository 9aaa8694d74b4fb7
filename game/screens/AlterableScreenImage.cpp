/*
 * Swaps the picture of one image, or of every such image below a screen or top bar, for the one of
 * a given art set. The static overloads walk the object tree and call the member overload on each
 * image found. That one joins the base folder, the art set's name and the object's own name into a
 * path, so renaming the object changes which picture is loaded.
 */
#include "game/screens/AlterableScreenImage.h"

#include "engine/io/Debug.h"
#include "game/core/Paths.h"
#include "game/core/Utils.h"
#include "game/screens/ScreenBase.h"
#include "game/screens/TopCanvas.h"

namespace plateful {

namespace {

void SetAllBelow(const engine::Component* root, GraphicAlternative alt) {
  if (!root) return;
  for (AlterableScreenImage* image : root->GetComponentsInChildren<AlterableScreenImage>(true)) {
    image->SetAlternative(alt);
  }
}

}  // namespace

void AlterableScreenImage::SetAlternative(const ScreenBase* screen, GraphicAlternative alt) {
  SetAllBelow(screen, alt);
}

void AlterableScreenImage::SetAlternative(const TopCanvas* topCanvas, GraphicAlternative alt) {
  SetAllBelow(topCanvas, alt);
}

std::string AlterableScreenImage::Description() const { return name() + " (" + std::string(TypeName()) + ")"; }

std::string AlterableScreenImage::GetGraphicsBasePath() const {
  // A screen takes precedence over the top bar, and it is found even while switched off.
  if (const ScreenBase* screen = GetComponentInParent<ScreenBase>(true)) return screen->GetGraphicsPath();
  if (GetComponentInParent<TopCanvas>(false)) return std::string(Paths::graphicsInterface) + "TopCanvas";
  engine::Debug::LogError(Description() + " must have a ancestor of type ScreenBase or TopCanvas");
  return {};
}

void AlterableScreenImage::SetAlternative(GraphicAlternative alt) {
  const std::string path = GetGraphicsBasePath() + "/" + std::string(ToName(alt)) + "/" + name();
  std::optional<engine::Sprite> loaded = Utils::TryLoadSprite(path, std::nullopt);
  if (!loaded) {
    engine::Debug::LogError(Description() + " failed to load sprite from '" + path + "'");
    return;
  }
  // Assigned only after a successful load, so a failed switch leaves the old picture on show.
  sprite = *loaded;
}

}  // namespace plateful

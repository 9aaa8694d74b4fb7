#include "game/templates/InterfaceArt.h"

#include <string>

#include "engine/io/Debug.h"
#include "engine/resources/Resources.h"
#include "game/core/GameControl.h"
#include "game/core/Paths.h"

namespace plateful {

std::optional<engine::Sprite> InterfaceArt::Load(std::string_view folder, std::string_view name) {
  std::string path(Paths::graphicsInterface);
  path.append(folder).append("/").append(ToName(GameControl::ConfiguredGraphicAlternative())).append("/").append(name);
  std::shared_ptr<const engine::Sprite> sprite = engine::Resources::LoadSprite(path);
  if (!sprite || !sprite->valid()) {
    engine::Debug::LogError("Missing interface picture " + path);
    return std::nullopt;
  }
  return *sprite;
}

}  // namespace plateful

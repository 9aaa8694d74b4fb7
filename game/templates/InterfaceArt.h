#pragma once
// The interface pictures of the build's art set: "Graphics/Interface/<folder>/<AltX>/<name>".
// A missing picture is an error in the debug log; the templates then draw a stand-in of their
// own, so the interface never shows a hole.

#include <optional>
#include <string_view>

#include "engine/render/Sprite.h"

namespace plateful {

class InterfaceArt {
 public:
  static std::optional<engine::Sprite> Load(std::string_view folder, std::string_view name);
};

}  // namespace plateful

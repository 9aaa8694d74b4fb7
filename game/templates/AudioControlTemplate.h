#pragma once
// The audio control's object tree: "AudioControl" with its players "PlayerMusic" (looping),
// "PlayerSfx" and "PlayerExtra", and every clip from the sound folders.

#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"

namespace plateful {

class AudioControlTemplate {
 public:
  static constexpr std::string_view path = "Prefabs/AudioControl";

  static std::unique_ptr<engine::GameObject> Build();
  static void Register();
};

}  // namespace plateful

/*
 * Turns a star count into a picture on the image beside it; when the current art set has none, the
 * old sprite is cleared, not kept.
 */
#include "game/minigames/ResultStarsDisplay.h"

#include "engine/ui/Image.h"
#include "game/core/GameControl.h"
#include "game/core/Utils.h"

namespace plateful {

void ResultStarsDisplay::SetStarCnt(int cnt) {
  if (cnt < 0) return;
  auto* image = GetComponent<engine::Image>();
  if (!image) {
    engine::Debug::LogError("ResultStarsDisplay on " + name() + " has no image to show the stars");
    return;
  }
  image->sprite = Utils::GetStarSprite(cnt, GameControl::CurrentGraphicAlternative()).value_or(engine::Sprite());
}

}  // namespace plateful

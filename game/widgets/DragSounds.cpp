#include "game/widgets/DragSounds.h"

#include "engine/core/Scene.h"
#include "game/widgets/SfxPlayer.h"

namespace plateful {

SfxPlayer* DragSounds::Player() {
  engine::Scene* scene = engine::Scene::current();
  if (!scene) return nullptr;
  for (engine::Component* c : scene->FindObjectsOfType<engine::Component>(true)) {
    if (c->IsA(audioControlTypeName)) return dynamic_cast<SfxPlayer*>(c);
  }
  return nullptr;
}

void DragSounds::PlayPickup(const std::shared_ptr<const engine::AudioClip>& sfxPickup) {
  SfxPlayer* player = Player();
  if (!player) return;
  if (sfxPickup) {
    player->PlaySfx(sfxPickup);
  } else {
    player->PlayRandomPop();
  }
}

void DragSounds::PlayTick() {
  if (SfxPlayer* player = Player()) player->PlayTick();
}

}  // namespace plateful

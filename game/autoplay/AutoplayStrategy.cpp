/*
 * Chooses how a mini-game is played by testing its class in a fixed order, where the first match
 * wins. The strategy's base keeps the options and random stream by reference, so both must outlive
 * it. Null means no match, which Autoplayer turns into a failed run.
 */
#include "game/autoplay/AutoplayStrategy.h"

#include "game/autoplay/ActivateStrategy.h"
#include "game/autoplay/FoodSliderStrategy.h"
#include "game/autoplay/MasterChefStrategy.h"
#include "game/autoplay/SortTheFoodStrategy.h"
#include "game/minigames/MiniGame.h"

namespace plateful {

std::unique_ptr<AutoplayStrategy> AutoplayStrategy::Create(const MiniGame& game, const AutoplayOptions& options,
                                                           engine::RandomStream& random) {
  if (game.IsA("SortTheFood")) return std::make_unique<SortTheFoodStrategy>(options, random);
  if (game.IsA("FoodSliderGame")) return std::make_unique<FoodSliderStrategy>(options, random);
  if (game.IsA("Activate")) return std::make_unique<ActivateStrategy>(options, random);
  if (game.IsA("MasterChef")) return std::make_unique<MasterChefStrategy>(options, random);
  return nullptr;
}

}  // namespace plateful

#include "game/autoplay/AutoplayStrategy.h"

namespace plateful {

std::unique_ptr<AutoplayStrategy> AutoplayStrategy::Create(const MiniGame&, const AutoplayOptions&,
                                                           engine::RandomStream&) {
  return nullptr;
}

}  // namespace plateful

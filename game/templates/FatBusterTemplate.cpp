/*
 * Builds the fat balance game's screen: ScreenTemplate supplies the root for FatBuster,
 * ScaleGameTemplate dresses it and Finish returns the tree.
 */
#include "game/templates/FatBusterTemplate.h"

#include "game/minigames/fatbuster/FatBuster.h"
#include "game/templates/ScaleGameTemplate.h"
#include "game/templates/ScreenTemplate.h"

namespace plateful {

std::unique_ptr<engine::GameObject> FatBusterTemplate::Build(const TemplateContext& ctx) {
  ScreenTemplate<FatBuster> t(ctx);
  ScaleGameTemplate::Dress(t.root(), t.folder(), ctx);
  return t.Finish();
}

}  // namespace plateful

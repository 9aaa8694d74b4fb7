/*
 * Builds the salt game's screen: ScreenTemplate makes the root, ScaleGameTemplate dresses it, and
 * Finish hands the whole tree to the caller.
 */
#include "game/templates/SaltSeekerTemplate.h"

#include "game/minigames/saltseeker/SaltSeeker.h"
#include "game/templates/ScaleGameTemplate.h"
#include "game/templates/ScreenTemplate.h"

namespace plateful {

std::unique_ptr<engine::GameObject> SaltSeekerTemplate::Build(const TemplateContext& ctx) {
  ScreenTemplate<SaltSeeker> t(ctx);
  ScaleGameTemplate::Dress(t.root(), t.folder(), ctx);
  return t.Finish();
}

}  // namespace plateful

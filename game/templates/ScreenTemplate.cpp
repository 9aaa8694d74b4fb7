/*
 * Holds the two steps the ScreenTemplate constructor runs around adding the screen component: Root
 * first, then Dress, which needs that component and its graphics folder.
 */
#include "game/templates/ScreenTemplate.h"

#include "engine/ui/UiFactory.h"
#include "game/log/LogManager.h"
#include "game/screens/ScreenBase.h"

namespace plateful {

std::unique_ptr<engine::GameObject> ScreenTemplateStart::Root(std::string_view screenTypeName) {
  // Detached, so the returned pointer alone owns the tree while it is built.
  auto root = engine::GameObject::CreateDetached(std::string(screenTypeName));
  engine::UiFactory::Stretch(root.get());
  return root;
}

void ScreenTemplateStart::Dress(engine::GameObject* root, ScreenBase* screen, const std::string& folder,
                                const TemplateContext& ctx, ScreenBackground background) {
  screen->graphicAlternative = ctx.graphicAlternative;
  root->AddComponent<LogManager>();
  if (background == ScreenBackground::Shared) TemplateKit::Background(root, folder, ctx);
}

}  // namespace plateful

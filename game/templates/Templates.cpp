#include "game/templates/Templates.h"

#include "engine/resources/Resources.h"
#include "game/templates/ArrowTemplate.h"
#include "game/templates/AudioControlTemplate.h"
#include "game/templates/HeartTemplate.h"
#include "game/templates/MenuMiniGameTemplate.h"
#include "game/templates/SpeechBubbleTemplate.h"
#include "game/templates/StartScreenTemplate.h"
#include "game/templates/TopCanvasTemplate.h"

namespace plateful {

void Templates::RegisterAll(const TemplateContext& ctx) {
  // The button first: the menu's template refers to it.
  engine::Resources::RegisterTemplate(std::string(ButtonMiniGameTemplate::kPath),
                                      [ctx] { return ButtonMiniGameTemplate::Build(ctx); });
  engine::Resources::RegisterTemplate(std::string(StartScreenTemplate::kPath),
                                      [ctx] { return StartScreenTemplate::Build(ctx); });
  engine::Resources::RegisterTemplate(std::string(MenuMiniGameTemplate::kPath),
                                      [ctx] { return MenuMiniGameTemplate::Build(ctx); });
  engine::Resources::RegisterTemplate(std::string(TopCanvasTemplate::kPath), [ctx] { return TopCanvasTemplate::Build(ctx); });
  HeartTemplate::Register(ctx.graphicAlternative);
  SpeechBubbleTemplate::Register(ctx.graphicAlternative);
  ArrowTemplate::Register(ctx.graphicAlternative);
  AudioControlTemplate::Register();
}

std::vector<std::string> Templates::screenPaths() {
  return {std::string(StartScreenTemplate::kPath), std::string(MenuMiniGameTemplate::kPath)};
}

}  // namespace plateful

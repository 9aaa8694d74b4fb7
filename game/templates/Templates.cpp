#include "game/templates/Templates.h"

#include "engine/resources/Resources.h"
#include "game/templates/ArrowTemplate.h"
#include "game/templates/AudioControlTemplate.h"
#include "game/templates/ConfirmDialogTemplate.h"
#include "game/templates/FoodSorterTemplate.h"
#include "game/templates/HeartTemplate.h"
#include "game/templates/InputDialogTemplate.h"
#include "game/templates/JournalTemplate.h"
#include "game/templates/MenuMiniGameTemplate.h"
#include "game/templates/NameTheFoodTemplate.h"
#include "game/templates/ResultPanelTemplate.h"
#include "game/templates/ScrollConfirmDialogTemplate.h"
#include "game/templates/SettingsPanelTemplate.h"
#include "game/templates/SpeechBubbleTemplate.h"
#include "game/templates/StartScreenTemplate.h"
#include "game/templates/TestManagerTemplate.h"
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
  engine::Resources::RegisterTemplate(std::string(TopCanvasTemplate::kPath),
                                      [ctx] { return TopCanvasTemplate::Build(ctx); });
  HeartTemplate::Register(ctx.graphicAlternative);
  SpeechBubbleTemplate::Register(ctx.graphicAlternative);
  ArrowTemplate::Register(ctx.graphicAlternative);
  AudioControlTemplate::Register();
  engine::Resources::RegisterTemplate(std::string(SettingsPanelTemplate::kPath),
                                      [ctx] { return SettingsPanelTemplate::Build(ctx); });
  engine::Resources::RegisterTemplate(std::string(ConfirmDialogTemplate::kPath),
                                      [ctx] { return ConfirmDialogTemplate::Build(ctx); });
  engine::Resources::RegisterTemplate(std::string(ScrollConfirmDialogTemplate::kPath),
                                      [ctx] { return ScrollConfirmDialogTemplate::Build(ctx); });
  engine::Resources::RegisterTemplate(std::string(InputDialogTemplate::kPath),
                                      [ctx] { return InputDialogTemplate::Build(ctx); });
  engine::Resources::RegisterTemplate(std::string(TestManagerTemplate::kPath),
                                      [ctx] { return TestManagerTemplate::Build(ctx); });
  engine::Resources::RegisterTemplate(std::string(JournalTemplate::kPath),
                                      [ctx] { return JournalTemplate::Build(ctx); });
  engine::Resources::RegisterTemplate(std::string(NameTheFoodTemplate::kPath),
                                      [ctx] { return NameTheFoodTemplate::Build(ctx); });
  engine::Resources::RegisterTemplate(std::string(FoodSorterTemplate::kPath),
                                      [ctx] { return FoodSorterTemplate::Build(ctx); });
  engine::Resources::RegisterTemplate(std::string(ResultPanelTemplate::kPath),
                                      [ctx] { return ResultPanelTemplate::Build(ctx); });
}

std::vector<std::string> Templates::screenPaths() {
  return {std::string(StartScreenTemplate::kPath), std::string(MenuMiniGameTemplate::kPath),
          std::string(JournalTemplate::kPath),
          // The mini-games in menu order.
          std::string(NameTheFoodTemplate::kPath), std::string(FoodSorterTemplate::kPath)};
}

}  // namespace plateful

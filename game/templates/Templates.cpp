/*
 * Enters a builder for each code-built template in the engine's resource store, under the path it
 * is later loaded by. Most go through the local Register helper, which stores a closure over the
 * context instead of a finished tree; the rest bring their own Register. screenPaths is a
 * separate, handwritten list of the full screens among them.
 */
#include "game/templates/Templates.h"

#include "engine/resources/Resources.h"
#include "game/templates/ActivateTemplate.h"
#include "game/templates/ActivityTemplate.h"
#include "game/templates/ArrowTemplate.h"
#include "game/templates/AudioControlTemplate.h"
#include "game/templates/ConfirmDialogTemplate.h"
#include "game/templates/FatBusterTemplate.h"
#include "game/templates/FoodSorterTemplate.h"
#include "game/templates/HeartTemplate.h"
#include "game/templates/InputDialogTemplate.h"
#include "game/templates/JournalTemplate.h"
#include "game/templates/LogPlaybackTemplate.h"
#include "game/templates/MasterChefTemplate.h"
#include "game/templates/MenuMiniGameTemplate.h"
#include "game/templates/NameTheFoodTemplate.h"
#include "game/templates/ResultPanelTemplate.h"
#include "game/templates/SaltSeekerTemplate.h"
#include "game/templates/ScrollConfirmDialogTemplate.h"
#include "game/templates/SettingsPanelTemplate.h"
#include "game/templates/SpeechBubbleTemplate.h"
#include "game/templates/StartScreenTemplate.h"
#include "game/templates/SugarRushTemplate.h"
#include "game/templates/TestManagerTemplate.h"
#include "game/templates/TopCanvasTemplate.h"

namespace plateful {

namespace {

// The template that `T::Build` makes in the context, under its path `T::kPath`.
template <class T>
void Register(const TemplateContext& ctx) {
  // The context is captured by copy because the store keeps the closure after RegisterAll has
  // returned; a reference could dangle by then. Each run of the closure builds a new tree.
  engine::Resources::RegisterTemplate(std::string(T::kPath), [ctx] { return T::Build(ctx); });
}

}  // namespace

void Templates::RegisterAll(const TemplateContext& ctx) {
  // The button first: the menu's template refers to it.
  Register<ButtonMiniGameTemplate>(ctx);
  Register<StartScreenTemplate>(ctx);
  Register<MenuMiniGameTemplate>(ctx);
  Register<TopCanvasTemplate>(ctx);
  // These widgets take the art set instead of the context. It is passed explicitly because the
  // speech bubble, for one, falls back to the configured art set when it is unset, which may
  // differ from the one in `ctx`.
  HeartTemplate::Register(ctx.graphicAlternative);
  SpeechBubbleTemplate::Register(ctx.graphicAlternative);
  ArrowTemplate::Register(ctx.graphicAlternative);
  AudioControlTemplate::Register();
  Register<SettingsPanelTemplate>(ctx);
  Register<ConfirmDialogTemplate>(ctx);
  Register<ScrollConfirmDialogTemplate>(ctx);
  Register<InputDialogTemplate>(ctx);
  Register<TestManagerTemplate>(ctx);
  Register<JournalTemplate>(ctx);
  Register<LogPlaybackTemplate>(ctx);
  Register<NameTheFoodTemplate>(ctx);
  Register<FoodSorterTemplate>(ctx);
  Register<SugarRushTemplate>(ctx);
  Register<SaltSeekerTemplate>(ctx);
  Register<FatBusterTemplate>(ctx);
  Register<MasterChefTemplate>(ctx);
  Register<ActivityTemplate>(ctx);
  Register<ActivateTemplate>(ctx);
  Register<ResultPanelTemplate>(ctx);
}

// Nothing ties this list to RegisterAll, so a new screen has to be entered in both. Panels, the
// top bar, the widgets and the templates for single buttons or cards are left out.
std::vector<std::string> Templates::screenPaths() {
  return {std::string(StartScreenTemplate::kPath), std::string(MenuMiniGameTemplate::kPath),
          std::string(JournalTemplate::kPath), std::string(LogPlaybackTemplate::kPath),
          // The mini-games in menu order.
          std::string(NameTheFoodTemplate::kPath), std::string(FoodSorterTemplate::kPath),
          std::string(SugarRushTemplate::kPath), std::string(SaltSeekerTemplate::kPath),
          std::string(FatBusterTemplate::kPath), std::string(MasterChefTemplate::kPath),
          std::string(ActivateTemplate::kPath)};
}

}  // namespace plateful

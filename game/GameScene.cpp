#include "game/GameScene.h"

#include <string>

#include "engine/io/Debug.h"
#include "engine/io/Files.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "game/core/BuildUtils.h"
#include "game/core/GameControl.h"
#include "game/core/Paths.h"
#include "game/food/FoodItemData.h"
#include "game/food/FoodSpriteCatalog.h"
#include "game/localization/Language.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/ModalFullScreenPanel.h"
#include "game/screens/ScreenBase.h"
#include "game/screens/ScreenPrefabManager.h"
#include "game/screens/ScreenSizeManager.h"
#include "game/screens/ScreenStack.h"
#include "game/screens/SettingsPanel.h"
#include "game/templates/ActivityTemplate.h"
#include "game/templates/ArrowTemplate.h"
#include "game/templates/AudioControlTemplate.h"
#include "game/templates/FoodItemTemplate.h"
#include "game/templates/HeartTemplate.h"
#include "game/templates/SettingsPanelTemplate.h"
#include "game/templates/SpeechBubbleTemplate.h"
#include "game/templates/Templates.h"
#include "game/templates/TopCanvasTemplate.h"

namespace plateful {

using engine::UiFactory;

namespace {

// A clone of the template at `path` below `parent` (a scene root when null); null, with an
// error, when there is no such template.
engine::GameObject* AddFromTemplate(std::string_view path, engine::GameObject* parent) {
  const engine::GameObject* source = engine::Resources::LoadTemplate(path);
  if (!source) {
    engine::Debug::LogError("No template '" + std::string(path) + "'");
    return nullptr;
  }
  return engine::Object::Instantiate(source, parent);
}

}  // namespace

std::shared_ptr<const Language> GameScene::LoadLanguageTable(LanguageCode code) {
  const std::string file =
      (engine::Resources::root() / Paths::languages / (code == LanguageCode::SV ? "sv.json" : "en.json")).string();
  engine::Result<std::string> text = engine::Files::ReadAllText(file);
  if (!text) {
    engine::Debug::LogError(file + " error " + text.message());
    return nullptr;
  }
  engine::Result<Language> table = Language::FromJson(text.value());
  if (!table) {
    engine::Debug::LogError(file + " error " + table.message());
    return nullptr;
  }
  return std::make_shared<const Language>(std::move(table).value());
}

engine::GameObject* GameScene::Build(const GameSceneOptions& options) {
  // The foods and their pictures' data are the longest reads of the build, and needed only once
  // the food item templates are made: they are read beside the work before them.
  FoodItemData::StartLoading();
  FoodSpriteCatalog::StartLoading();
  // The interface art's nine-slice borders, before any template loads a picture.
  engine::Resources::LoadSpriteBorderTable("Graphics/Interface/slices");
  const std::shared_ptr<const Language> language =
      options.language ? options.language : GameControl::ConfiguredLanguage();
  TemplateContext ctx;
  ctx.graphicAlternative = options.graphicAlternative.value_or(GameControl::ConfiguredGraphicAlternative());
  Templates::RegisterAll(ctx);
  ConfirmDialog::InstallResetConfirmation();
  ModalFullScreenPanel::ClearInstances();
  GameControl::ClearQuitRequest();

  // Before the controller, so that the menu music is on by the time the start screen opens.
  AddFromTemplate(AudioControlTemplate::path, nullptr);

  // Switched on last, so that its start step follows the size manager's, the top bar's and the
  // bubble's: the start screen's greeting then goes into a bubble that has started.
  engine::GameObject* controlObject = engine::GameObject::Create("GameControl");
  controlObject->SetActive(false);
  auto* control = controlObject->AddComponent<GameControl>();
  control->SetLanguage(language, options.langCode.value_or(GameControl::ConfiguredLangCode()));
  control->graphicAlternative = ctx.graphicAlternative;
  controlObject->AddComponent<BuildUtils>();

  engine::GameObject* canvas = UiFactory::CreateCanvas("Canvas");
  canvas->AddComponent<ScreenSizeManager>();
  engine::GameObject* storeObject = UiFactory::CreateObject("ScreenPrefabManager", canvas);
  UiFactory::Stretch(storeObject);
  storeObject->AddComponent<ScreenPrefabManager>();
  engine::GameObject* stackObject = UiFactory::CreateObject("ScreenStack", canvas);
  UiFactory::Stretch(stackObject);
  stackObject->AddComponent<ScreenStack>();
  if (engine::GameObject* bar = AddFromTemplate(TopCanvasTemplate::kPath, canvas)) {
    // The mascot is drawn above every screen but below the top bar's buttons, the arrow and the
    // modal panels opened later in the bar.
    if (engine::GameObject* bubble = AddFromTemplate(SpeechBubbleTemplate::path, bar)) bubble->SetAsFirstSibling();
    if (engine::GameObject* heart = AddFromTemplate(HeartTemplate::path, bar)) heart->SetAsFirstSibling();
    if (engine::GameObject* arrowPlace = bar->Find("ArrowPlace")) {
      AddFromTemplate(ArrowTemplate::path, arrowPlace);
    } else {
      engine::Debug::LogError("The top bar has no ArrowPlace: the scene has no arrow");
    }
    // Above the bar's buttons and the mascot; the bar hides it when it starts.
    if (engine::GameObject* panel = AddFromTemplate(SettingsPanelTemplate::kPath, bar)) panel->SetAsLastSibling();
  }
  // Looked up (and kept) now: once the store holds the templates, the first lookup would search
  // through all of them before reaching the bar.
  SettingsPanel::instance();

  // The store is filled and its templates built at the reference resolution; the canvas takes
  // the window's size again in the first frame.
  canvas->GetComponent<engine::Canvas>()->ApplyScreenSize(ScreenSizeManager::referenceResolution);
  for (const std::string& path : Templates::screenPaths()) {
    if (const engine::GameObject* screen = engine::Resources::LoadTemplate(path)) {
      engine::Object::Instantiate(screen, storeObject);
    } else {
      engine::Debug::LogError("No template '" + path + "'");
    }
  }
  // The food item templates first: the food games' template building clones them. The store
  // is switched off, so they never run.
  FoodItemTemplate::BuildAll(storeObject);
  // Where the activity game's template building puts its card templates.
  ActivityTemplate::MakeContainer(storeObject);
  ScreenPrefabManager::RebuildAll();

  controlObject->SetActive(true);
  return canvas;
}

}  // namespace plateful

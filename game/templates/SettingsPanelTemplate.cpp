/*
 * Builds the settings panel: a sliced background whose grid lays the buttons out in two columns
 * and whose fitter sizes the panel to them. The buttons are children of the panel, so the order in
 * which Build creates them is their order in the grid. Switch makes the three two-state buttons,
 * and PanelParts makes the plain ones. Each is stored in the SettingsPanel component, whose plain
 * pointers stay valid as long as the returned tree lives.
 */
#include "game/templates/SettingsPanelTemplate.h"

#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "game/screens/SettingsPanel.h"
#include "game/screens/ToggleButton.h"
#include "game/templates/PanelParts.h"

namespace plateful {

using engine::UiFactory;

namespace {
// Layout at the reference resolution, in layout units: two columns in the top right corner, right
// below the top bar's settings button (one column of seven buttons would run off the screen).
constexpr engine::Vector2 kPanelAt{-18, -(TemplateKit::kTopBarMargin + TemplateKit::kTouchTarget + 16)};
// The width is what the grid needs: 24 + 150 + 12 + 150 + 24 = 360. The height is only a starting
// value, as the ContentSizeFitter set up in Build takes over both directions. Change the button
// size, spacing or padding and the width here should follow.
constexpr engine::Vector2 kPanelSize{360, 400};
// Tight enough that the panel ends above the scroll buttons' row at the bottom of the screen.
constexpr engine::RectOffset kPanelPadding{24, 24, 20, 20};
constexpr float kButtonSpacing = 12;
constexpr engine::Vector2 kButtonSize{150, 150};

// Makes a button with one picture for on and one for off, loaded from `picture` plus "On" and
// "Off", so "ButtonMusic" needs "ButtonMusicOn" and "ButtonMusicOff".
ToggleButton* Switch(const std::string& name, engine::GameObject* panel, const std::string& folder,
                     const std::string& picture, const TemplateContext& ctx) {
  auto* toggle = PanelParts::PictureButton<ToggleButton>(name, panel, folder, picture + "On", ctx,
                                                         InterfaceArt::PlayIcon(), ctx.palette().button, kButtonSize);
  toggle->spriteTrue = toggle->img()->sprite;
  // Without an off picture both states share one sprite: the switch still has something to show,
  // but looks the same on and off.
  toggle->spriteFalse = TemplateKit::LoadPicture(folder, picture + "Off", ctx).value_or(toggle->spriteTrue);
  // Comes after both sprites are assigned, so the starting state is applied with them in place.
  toggle->SetState(true);
  return toggle;
}
}  // namespace

std::unique_ptr<engine::GameObject> SettingsPanelTemplate::Build(const TemplateContext& ctx) {
  auto root = engine::GameObject::CreateDetached("SettingsPanel");
  const std::string folder = TemplateKit::InterfaceFolder("SettingsPanel");
  engine::GameObject* panel = root.get();
  // Anchor and pivot are both the top right corner, so the negative offsets move the panel left
  // and down from there, and it grows left and down when the fitter enlarges it.
  UiFactory::Place(panel, {1, 1}, {1, 1}, kPanelAt, kPanelSize, {1, 1});
  auto* bg = panel->AddComponent<engine::Image>();
  TemplateKit::ShowPicture(bg, folder, "Panel", ctx, InterfaceArt::Panel(), engine::Color::White());
  bg->type = engine::ImageType::Sliced;
  auto* grid = panel->AddComponent<engine::GridLayoutGroup>();
  // With two columns, three rows of buttons come to 20 + 3 × 150 + 2 × 12 + 20 = 514 units, and
  // four rows to 676.
  grid->padding = kPanelPadding;
  grid->cellSize = kButtonSize;
  grid->spacing = {kButtonSpacing, kButtonSpacing};
  grid->constraint = engine::GridConstraint::FixedColumnCount;
  grid->constraintCount = 2;
  auto* fitter = panel->AddComponent<engine::ContentSizeFitter>();
  fitter->horizontalFit = engine::FitMode::PreferredSize;
  fitter->verticalFit = engine::FitMode::PreferredSize;
  auto* settings = panel->AddComponent<SettingsPanel>();

  const InterfaceArt::Palette& p = ctx.palette();
  settings->btnMusic = Switch("ButtonMusic", panel, folder, "ButtonMusic", ctx);
  settings->btnSfx = Switch("ButtonSfx", panel, folder, "ButtonSfx", ctx);
  settings->btnVoice = Switch("ButtonVoice", panel, folder, "ButtonVoice", ctx);
  settings->btnInfo = PanelParts::PictureButton("ButtonInfo", panel, folder, "ButtonInfo", ctx,
                                                InterfaceArt::BookIcon(), p.button, kButtonSize);
  settings->btnHome = PanelParts::PictureButton("ButtonHome", panel, folder, "ButtonHome", ctx,
                                                InterfaceArt::PlayIcon(), p.button, kButtonSize);
  settings->btnUpload = PanelParts::PictureButton("ButtonUpload", panel, folder, "ButtonUpload", ctx,
                                                  InterfaceArt::ArrowIcon(true), p.button, kButtonSize);
  settings->btnTestManager = PanelParts::PictureButton("ButtonTestManager", panel, folder, "ButtonTestManager", ctx,
                                                       InterfaceArt::GearIcon(), p.accent, kButtonSize);
  // Upload and the test menu start hidden. They are still built and stored above, so showing one
  // later only takes switching its object on.
  settings->btnUpload->gameObject()->SetActive(false);
  settings->btnTestManager->gameObject()->SetActive(false);
  return root;
}

}  // namespace plateful

#include "game/templates/MasterChefTemplate.h"

#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/food/FoodItemContainer.h"
#include "game/minigames/masterchef/MCPlate.h"
#include "game/minigames/masterchef/MCResultText.h"
#include "game/minigames/masterchef/MCShelf.h"
#include "game/minigames/masterchef/MasterChef.h"
#include "game/screens/AlterableScreenImage.h"
#include "game/templates/ScreenTemplate.h"

namespace plateful {

using engine::UiFactory;
using engine::Vector2;

namespace {
// Layout at the reference resolution, in layout units from the bottom-left. The heart and the
// bubble keep x < 600; the top bar takes the top right.
// A plate: its caption on top, the plate picture (the drop zone), its evaluation below. At a
// quarter scale the picture still measures 100 px, big enough for a finger.
constexpr float kPlateWidth = 420;
constexpr float kCaptionHeight = 60;
constexpr float kPlatePicture = 400;
constexpr float kResultHeight = 176;
constexpr Vector2 kPlateSize{kPlateWidth, kCaptionHeight + kPlatePicture + kResultHeight};
// Wide enough between two small plates for their meal labels, which are wider than the plates.
constexpr float kPlateSpacing = 40;
// A small plate's meal label, above its picture, in layout units at full scale: 26 px letters and
// up to two lines in 150 px at a quarter.
constexpr float kMealLabelFont = 104;
constexpr Vector2 kMealLabelSize{600, 280};
// The row of plates: centred on this point at the bottom of the play area.
constexpr Vector2 kMealsCentre{1090, 20 + kPlateSize.y / 2};
// The shelf: two rows of eleven foods across the top of the screen, left of the top bar, each
// row standing on a board. A food stands centred on its cell's bottom-left corner, so the shelf
// starts half a cell right of and 1.5 cells below the first food's corner; a food's visible
// bottom rests half a cell below its row line.
constexpr Vector2 kShelfCell{112, 112};
constexpr Vector2 kShelfSpacing{27, 30};
constexpr int kShelfColumns = 11, kShelfRows = 2;
constexpr Vector2 kShelfSize{kShelfColumns * kShelfCell.x + (kShelfColumns - 1) * kShelfSpacing.x,
                             kShelfRows* kShelfCell.y + (kShelfRows - 1) * kShelfSpacing.y};
constexpr float kShelfLeft = 30, kShelfTop = 1080 - 14;
constexpr Vector2 kShelfBottomLeft{kShelfLeft + kShelfCell.x / 2,
                                   kShelfTop - (kShelfRows + 0.5f) * kShelfCell.y - (kShelfRows - 1) * kShelfSpacing.y};
// A board reaches a little past the row's ends; its top edge is drawn 6 units below its top.
constexpr float kBoardHeight = 44, kBoardOverhang = 14, kBoardRise = 10;
constexpr Vector2 kDoneSize{230, 150};
constexpr Vector2 kDoneCentre{1920 - 40 - kDoneSize.x / 2, 40 + kDoneSize.y / 2};
// The test tables, one above the other, right of the plates.
constexpr Vector2 kInfoSize{290, 270};
constexpr float kInfoFont = 20;
// The whole-day summary: its caption over an evaluation of the same kind as a plate's.
constexpr Vector2 kTotalSize{400, 250};
constexpr float kResultFont = 23;
constexpr float kTotalFont = 27;
constexpr float kCaptionFont = 44;

// An evaluation: a rounded "BorderPanel" behind the "Params" (names, left) and "Vals" (values,
// right) columns.
MCResultText* ResultText(engine::GameObject* parent, Vector2 bottomLeft, Vector2 size, float font,
                         const TemplateContext& ctx) {
  engine::GameObject* object = UiFactory::CreateObject("ResultText", parent);
  UiFactory::Place(object, {0, 0}, {0, 0}, bottomLeft, size, {0, 0});
  auto* result = object->AddComponent<MCResultText>();
  engine::Image* border =
      UiFactory::CreateImage(std::string(MasterChef::borderPanelName), object, engine::Color(1, 1, 1, 0.82f));
  border->sprite = InterfaceArt::Panel();
  border->type = engine::ImageType::Sliced;
  border->raycastTarget = false;
  UiFactory::Stretch(border->gameObject());
  constexpr float kInset = 12;
  const float valueWidth = font * 3.1f;
  engine::Text* params = TemplateKit::Label(MCResultText::paramTextName, object, "", font, ctx.palette().ink, true);
  params->wrap = false;
  params->verticalAlignment = engine::VerticalAlign::Middle;
  UiFactory::Place(params->gameObject(), {0, 0}, {0, 0}, {kInset, 0}, {size.x - valueWidth - 2 * kInset, size.y},
                   {0, 0});
  engine::Text* vals = TemplateKit::Label(MCResultText::valTextName, object, "", font, ctx.palette().ink, true);
  vals->wrap = false;
  vals->alignment = engine::TextAlign::Right;
  vals->verticalAlignment = engine::VerticalAlign::Middle;
  UiFactory::Place(vals->gameObject(), {0, 0}, {0, 0}, {size.x - valueWidth - kInset, 0}, {valueWidth, size.y}, {0, 0});
  result->paramText = params;
  result->valText = vals;
  return result;
}

engine::Text* Caption(engine::GameObject* parent, Vector2 bottomLeft, Vector2 size, float font,
                      const TemplateContext& ctx) {
  engine::Text* caption =
      TemplateKit::Label(std::string(MasterChef::captionName), parent, "", font, ctx.palette().ink, true);
  caption->alignment = engine::TextAlign::Center;
  caption->verticalAlignment = engine::VerticalAlign::Middle;
  caption->bestFit = true;
  caption->minSize = font * 0.7f;
  UiFactory::Place(caption->gameObject(), {0, 0}, {0, 0}, bottomLeft, size, {0, 0});
  return caption;
}

void Plate(int index, engine::GameObject* meals, const std::string& folder, const TemplateContext& ctx) {
  engine::GameObject* object =
      UiFactory::CreateObject(std::string(MasterChef::platePrefix) + std::to_string(index + 1), meals);
  object->transform().SetSizeDelta(kPlateSize);
  // The caption first: the plate's first label. The picture is its first image (the highlight's).
  Caption(object, {0, kResultHeight + kPlatePicture}, {kPlateWidth, kCaptionHeight}, kCaptionFont, ctx);
  AlterableScreenImage* picture =
      TemplateKit::Picture("Plate", object, folder, ctx, InterfaceArt::Circle(), engine::Color::White());
  UiFactory::Place(picture->gameObject(), {0, 0}, {0, 0}, {(kPlateWidth - kPlatePicture) / 2, kResultHeight},
                   {kPlatePicture, kPlatePicture}, {0, 0});
  // The whole plate takes taps, so that a small plate is easy to hit with a finger; the foods
  // put on the plate come later in the tree and are picked up before it.
  engine::Image* tapArea = UiFactory::CreateImage("TapArea", object, engine::Color(1, 1, 1, 0));
  UiFactory::Stretch(tapArea->gameObject());
  ResultText(object, {0, 0}, {kPlateWidth, kResultHeight - 8}, kResultFont, ctx);
  // After the caption, which has to be the plate's first label. It takes taps for the plate too.
  engine::Text* mealLabel =
      TemplateKit::Label(std::string(MasterChef::mealLabelName), object, "", kMealLabelFont, ctx.palette().ink, true);
  mealLabel->alignment = engine::TextAlign::Center;
  mealLabel->verticalAlignment = engine::VerticalAlign::Bottom;
  mealLabel->lineSpacing = 0.9f;
  mealLabel->raycastTarget = true;
  UiFactory::Place(mealLabel->gameObject(), {0, 0}, {0, 0},
                   {(kPlateWidth - kMealLabelSize.x) / 2, kResultHeight + kPlatePicture + 16}, kMealLabelSize, {0, 0});
  mealLabel->gameObject()->SetActive(false);
  // The drop zone is the plate picture.
  auto* trigger = object->AddComponent<engine::BoxCollider2D>();
  trigger->isTrigger = true;
  trigger->size = {kPlatePicture, kPlatePicture};
  trigger->offset = {0, kResultHeight + kPlatePicture / 2 - kPlateSize.y / 2};
  object->AddComponent<MCPlate>()->mealLabel = mealLabel;
}

engine::Text* InfoTable(const std::string& name, engine::GameObject* screen, Vector2 bottomLeft,
                        const TemplateContext& ctx) {
  engine::Text* table = TemplateKit::Label(name, screen, "", kInfoFont, ctx.palette().ink, false);
  table->wrap = false;
  table->raycastTarget = false;
  UiFactory::Place(table->gameObject(), {0, 0}, {0, 0}, bottomLeft, kInfoSize, {0, 0});
  return table;
}
}  // namespace

std::unique_ptr<engine::GameObject> MasterChefTemplate::Build(const TemplateContext& ctx) {
  ScreenTemplate<MasterChef> t(ctx);
  engine::GameObject* screen = t.root();
  MasterChef* game = t.screen();
  const std::string& folder = t.folder();

  engine::GameObject* meals = UiFactory::CreateObject(std::string(MasterChef::mealsContainerName), screen);
  UiFactory::Place(meals, {0, 0}, {0, 0}, kMealsCentre, kPlateSize);
  auto* row = meals->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = kPlateSpacing;
  row->childAlignment = engine::TextAnchor::MiddleCenter;
  row->childScaleWidth = true;
  row->childScaleHeight = true;
  auto* fitter = meals->AddComponent<engine::ContentSizeFitter>();
  fitter->horizontalFit = engine::FitMode::PreferredSize;
  for (int i = 0; i < MasterChef::kPlateCount; ++i) Plate(i, meals, folder, ctx);
  game->mealsContainer = meals;

  // The boards before the shelf, under its foods. Not below the shelf: a rebuild empties it.
  for (int shelfRow = 0; shelfRow < kShelfRows; ++shelfRow) {
    const float base =
        kShelfBottomLeft.y + kShelfCell.y / 2 + static_cast<float>(shelfRow) * (kShelfCell.y + kShelfSpacing.y);
    AlterableScreenImage* board = TemplateKit::Picture("ShelfBoard", screen, folder, ctx, InterfaceArt::Panel(),
                                                       engine::Color(0.78f, 0.52f, 0.3f, 1), true);
    board->raycastTarget = false;
    UiFactory::Place(board->gameObject(), {0, 0}, {0, 0},
                     {kShelfLeft - kBoardOverhang, base + kBoardRise - kBoardHeight},
                     {kShelfSize.x + 2 * kBoardOverhang, kBoardHeight}, {0, 0});
  }
  // After the plates, so that a food dragged from the shelf is drawn above them.
  engine::GameObject* shelf = UiFactory::CreateObject("Shelf", screen);
  UiFactory::Place(shelf, {0, 0}, {0, 0}, kShelfBottomLeft, kShelfSize, {0, 0});
  auto* mcShelf = shelf->AddComponent<MCShelf>();
  mcShelf->cellSize = kShelfCell;
  mcShelf->spacing = kShelfSpacing;
  mcShelf->colCnt = kShelfColumns;

  const InterfaceArt::Palette& p = ctx.palette();
  engine::Button* done = TemplateKit::IconButton(std::string(MasterChef::btnDoneName), screen, folder, ctx,
                                                 InterfaceArt::PlayIcon(), p.accent);
  UiFactory::Place(done->gameObject(), {0, 0}, {0, 0}, kDoneCentre, kDoneSize);
  game->btnDone = done;

  game->infoTotal = InfoTable("InfoTotal", screen, {1920 - 10 - kInfoSize.x, 560}, ctx);
  game->infoCur = InfoTable("InfoCur", screen, {1920 - 10 - kInfoSize.x, 250}, ctx);

  engine::GameObject* total = UiFactory::CreateObject(std::string(MasterChef::totalContainerName), screen);
  UiFactory::Place(total, {0, 0}, {0, 0}, {0, 0}, kTotalSize, {0, 0});
  Caption(total, {0, kTotalSize.y - kCaptionHeight}, {kTotalSize.x, kCaptionHeight}, kCaptionFont, ctx);
  ResultText(total, {0, 0}, {kTotalSize.x, kTotalSize.y - kCaptionHeight}, kTotalFont, ctx);
  total->SetActive(false);
  game->totalContainer = total;

  // Out of sight at full scale: the shelf takes its items as they are.
  engine::GameObject* container = UiFactory::CreateObject("FoodItemContainer", screen);
  UiFactory::Place(container, {0, 1}, {0, 1}, {-1000, -100}, {10, 10});
  container->AddComponent<FoodItemContainer>();
  return t.Finish();
}

}  // namespace plateful

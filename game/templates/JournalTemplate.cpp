#include "game/templates/JournalTemplate.h"

#include <utility>

#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/food/FoodDatabase.h"
#include "game/food/FoodGroupCue.h"
#include "game/screens/Journal.h"
#include "game/screens/JournalItem.h"
#include "game/templates/PanelParts.h"
#include "game/templates/ScreenTemplate.h"

namespace plateful {

using engine::UiFactory;
using engine::Vector2;

namespace {

// Layout at the reference resolution, in layout units: the book, a card over the screen below a
// strip for the top bar, with the table of contents on its left-hand page and the chapter text
// on its right-hand page. The card ends left of the settings panel's column, so the panel never
// covers a scroll button.
constexpr Vector2 kBookAt{-105, -30}, kBookSize{1650, 1000};
// The right-hand page's head: the book's name small, the chapter's title large below it.
// Each box is as tall as a line of its size (Andika's lines are 1.62 times the font size).
// Both start below the page's top edge (56 below the card's).
constexpr Vector2 kHeaderTopLeft{880, 58}, kHeaderSize{600, 54};
constexpr float kHeaderFontSize = 32;
constexpr Vector2 kTitleTopLeft{880, 110}, kTitleSize{600, 90};
constexpr float kTitleFontSize = 54, kTitleMinSize = 40;
// The table of contents, a direct child of the screen (the card's top-left corner is at 30, 70),
// right of the heart, within the page. Each entry takes taps over its whole height; what shows of
// its plate is kPlateGap smaller, so neighbours stay apart (a plate picture's see-through rim is
// laid beyond the entry).
constexpr int kTableRows = 7;
constexpr Vector2 kEntrySize{560, 118};
constexpr Vector2 kTableTopLeft{280, 126}, kTableSize{kEntrySize.x, kTableRows*kEntrySize.y};
constexpr float kPlateGap = 12;
constexpr int kDotPixels = 56;
constexpr Vector2 kDotAt{56, 0}, kDotSize{56, 56};
constexpr float kCaptionFontSize = 48, kCaptionMinSize = 30;
// The speaker button at the entry's right end reads the chapter; the caption keeps clear of it.
constexpr Vector2 kSpeakSize{96, 96};
constexpr float kSpeakRight = -14;
constexpr engine::RectOffset kCaptionMargins{110, 20 + 96 + 14, 10, 10};
// The chapter text: its margins from the card's edges, and its column.
constexpr float kTextLeft = 860, kTextRight = 180, kTextTop = 202, kTextBottom = 110;
constexpr engine::RectOffset kTextPadding{20, 20, 20, 40};
constexpr float kTextFontSize = 50, kTextLineSpacing = 1.15f;
constexpr float kFadeHeight = 90;
// Above the food groups chapter: each group's food on a disc of its colour, as on the shelves.
constexpr float kCueDisc = 84, kCueSpacing = 14, kCuePictureInset = 10, kCueRowHeight = kCueDisc + 16;
// The scroll buttons at the page's right edge, inset from its top and bottom.
constexpr Vector2 kButtonSize{150, 150};
constexpr float kButtonRight = -24, kButtonInset = 110;
// The layout units of see-through rows at the top and bottom of a sliced picture's middle
// column (a rim's margin and shadow), so that a plate can be placed by what shows of it.
std::pair<float, float> ClearRows(const engine::Image& image) {
  const engine::Sprite& s = image.sprite;
  if (!s.texture) return {0, 0};
  const engine::Texture& t = *s.texture;
  constexpr uint8_t kSeen = 128;
  const int x = static_cast<int>(s.rect.x + s.rect.width / 2);
  const int y0 = static_cast<int>(s.rect.y), y1 = static_cast<int>(s.rect.y + s.rect.height);
  int top = 0, bottom = 0;
  while (y0 + top < y1 && t.GetPixel(x, y0 + top).a < kSeen) ++top;
  while (y1 - 1 - bottom > y0 + top && t.GetPixel(x, y1 - 1 - bottom).a < kSeen) ++bottom;
  const float k = image.pixelsPerUnitMultiplier;
  return {static_cast<float>(top) * k, static_cast<float>(bottom) * k};
}

// A picture of the journal's folder that takes no taps, or the drawn `standIn` in `tint`.
engine::Image* Picture(const std::string& name, engine::GameObject* parent, const std::string& folder,
                       const TemplateContext& ctx, const engine::Sprite& standIn, engine::Color tint) {
  engine::Image* image = UiFactory::CreateImage(name, parent, engine::Color::White());
  image->raycastTarget = false;
  TemplateKit::ShowPicture(image, folder, name, ctx, standIn, tint);
  return image;
}
}  // namespace

std::unique_ptr<engine::GameObject> JournalTemplate::Build(const TemplateContext& ctx) {
  ScreenTemplate<Journal> t(ctx, ScreenBackground::Own);
  engine::GameObject* screen = t.root();
  Journal* journal = t.screen();
  const std::string& folder = t.folder();
  const InterfaceArt::Palette& p = ctx.palette();
  journal->sfxOpen = engine::Resources::LoadAudioClip("Audio/Sfx/JournalOpen");
  journal->sfxClose = engine::Resources::LoadAudioClip("Audio/Sfx/JournalClose");
  journal->sfxSelectChapter = engine::Resources::LoadAudioClip("Audio/Sfx/JournalSelectChapter");
  const engine::Sprite dotFallback = UiFactory::CircleSprite(kDotPixels);
  journal->imgChapterActive = TemplateKit::LoadPicture(folder, "DotSelected", ctx).value_or(dotFallback);
  journal->imgChapterInactive = TemplateKit::LoadPicture(folder, "Dot", ctx).value_or(dotFallback);

  // The screen's own backdrop, so the screen below does not show through.
  engine::Image* dim = UiFactory::CreateImage("Backdrop", screen, p.background);
  UiFactory::Stretch(dim->gameObject());
  engine::Image* card = Picture("Background", screen, folder, ctx, InterfaceArt::Panel(), engine::Color::White());
  card->type = engine::ImageType::Sliced;
  UiFactory::Place(card->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, kBookAt, kBookSize);
  engine::GameObject* page = card->gameObject();

  // The header above the chapter text on the right-hand page.
  engine::Text* header = TemplateKit::Label("HeaderCaption", page, "", kHeaderFontSize, p.ink, true);
  UiFactory::PlaceTopLeft(header->gameObject(), kHeaderTopLeft, kHeaderSize);
  engine::Text* title = TemplateKit::Label("ChapterTitle", page, "", kTitleFontSize, p.ink, true);
  title->bestFit = true;
  title->minSize = kTitleMinSize;
  title->verticalAlignment = engine::VerticalAlign::Middle;
  UiFactory::PlaceTopLeft(title->gameObject(), kTitleTopLeft, kTitleSize);
  journal->chapterTitle = title;

  // The table of contents fills the left-hand page.
  engine::GameObject* table = UiFactory::CreateObject("TableOfContents", screen);
  UiFactory::PlaceTopLeft(table, kTableTopLeft, kTableSize);
  table->AddComponent<engine::VerticalLayoutGroup>();
  engine::Image* entry = UiFactory::CreateImage("Chapter", table, engine::Color(1, 1, 1, 0));
  entry->gameObject()->transform().SetSizeDelta(kEntrySize);
  entry->gameObject()->AddComponent<engine::Button>()->targetGraphic = entry;
  auto* item = entry->gameObject()->AddComponent<JournalItem>();
  engine::Image* plate = UiFactory::CreateImage("Plate", entry->gameObject(), engine::Color::White());
  const bool platePicture =
      TemplateKit::ShowPicture(plate, folder, "ButtonChapter", ctx, InterfaceArt::Panel(), p.button);
  plate->type = engine::ImageType::Sliced;
  plate->raycastTarget = false;
  const auto [clearTop, clearBottom] = platePicture ? ClearRows(*plate) : std::pair{0.0f, 0.0f};
  TemplateKit::Stretch(plate->gameObject(), {0, 0, kPlateGap / 2 - clearTop, kPlateGap / 2 - clearBottom});
  engine::Image* dot = UiFactory::CreateImage("Dot", entry->gameObject(), engine::Color::White());
  dot->sprite = journal->imgChapterInactive;
  dot->raycastTarget = false;
  UiFactory::Place(dot->gameObject(), {0, 0.5f}, {0, 0.5f}, kDotAt, kDotSize);
  item->dot = dot;
  engine::Text* caption = TemplateKit::Label("Caption", entry->gameObject(), "", kCaptionFontSize, p.ink, true);
  caption->verticalAlignment = engine::VerticalAlign::Middle;
  caption->bestFit = true;
  caption->minSize = kCaptionMinSize;
  TemplateKit::Stretch(caption->gameObject(), kCaptionMargins);
  engine::Button* speak = PanelParts::PictureButton("ButtonSpeak", entry->gameObject(), folder, "ButtonSpeak", ctx,
                                                    InterfaceArt::PlayIcon(), p.accent, kSpeakSize);
  UiFactory::Place(speak->gameObject(), {1, 0.5f}, {1, 0.5f}, {kSpeakRight, 0}, kSpeakSize, {1, 0.5f});

  // The chapter text on the right-hand page of the book.
  engine::ScrollRect* scroll = TemplateKit::TextScroll("TextScroll", page, kTextPadding);
  UiFactory::Place(scroll->gameObject(), {0, 0}, {1, 1}, {(kTextLeft - kTextRight) / 2, (kTextBottom - kTextTop) / 2},
                   {-(kTextLeft + kTextRight), -(kTextTop + kTextBottom)});
  engine::GameObject* cues = UiFactory::CreateObject(std::string(Journal::groupCuesName), scroll->content.get());
  cues->AddComponent<engine::LayoutElement>()->preferredHeight = kCueRowHeight;
  auto* cueRow = cues->AddComponent<engine::HorizontalLayoutGroup>();
  cueRow->spacing = kCueSpacing;
  cueRow->childAlignment = engine::TextAnchor::MiddleLeft;
  for (FoodGroup group : FoodDatabase::GetProperFoodGroups()) {
    engine::Image* disc =
        UiFactory::CreateImage(std::string(FoodGroupMemberName(group)), cues, FoodGroupCue::ColorOf(group));
    disc->sprite = InterfaceArt::Circle();
    disc->raycastTarget = false;
    disc->gameObject()->transform().SetSizeDelta({kCueDisc, kCueDisc});
    engine::Image* food = UiFactory::CreateImage("GroupPicture", disc->gameObject(), engine::Color::White());
    food->preserveAspect = true;
    food->raycastTarget = false;
    TemplateKit::Stretch(food->gameObject(), {kCuePictureInset, kCuePictureInset, kCuePictureInset, kCuePictureInset});
  }
  cues->SetActive(false);
  engine::Text* body = TemplateKit::Label("Text", scroll->content.get(), "", kTextFontSize, p.ink);
  body->lineSpacing = kTextLineSpacing;
  journal->text = body;
  journal->scroll = scroll;

  // The scroll buttons are the menu's pictures.
  const std::string buttonFolder = TemplateKit::InterfaceFolder("MenuMiniGame");
  for (bool top : {true, false}) {
    engine::Image* fade = Picture(top ? "FadeTop" : "FadeBottom", scroll->gameObject(), folder, ctx,
                                  InterfaceArt::Fade(!top), engine::Color::White());
    fade->preserveAspect = false;
    UiFactory::Place(fade->gameObject(), {0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f}, {0, 0}, {0, kFadeHeight},
                     {0.5f, top ? 1.0f : 0.0f});
    (top ? journal->fadeTop : journal->fadeBottom) = fade->gameObject();
    engine::Button* b =
        PanelParts::PictureButton(top ? "ButtonUp" : "ButtonDown", page, buttonFolder, top ? "ButtonUp" : "ButtonDown",
                                  ctx, InterfaceArt::ArrowIcon(top), p.accent, kButtonSize);
    UiFactory::Place(b->gameObject(), {1, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f},
                     {kButtonRight, top ? -kButtonInset : kButtonInset}, kButtonSize, {1, top ? 1.0f : 0.0f});
    (top ? journal->btnUp : journal->btnDn) = b;
  }
  return t.Finish();
}

}  // namespace plateful

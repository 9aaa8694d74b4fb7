#include "game/templates/JournalTemplate.h"

#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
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
// on its right-hand page.
constexpr Vector2 kBookAt{0, -30}, kBookSize{1800, 1000};
constexpr Vector2 kHeaderTopLeft{990, 45}, kHeaderSize{560, 90};
constexpr float kHeaderFontSize = 64;
// The table of contents, a direct child of the screen (the card's top-left corner is at 60, 70).
// Each entry takes taps over its whole height; its plate is a little smaller, so neighbours stay
// apart.
constexpr int kTableRows = 7;
constexpr Vector2 kEntrySize{600, 120};
constexpr Vector2 kTableTopLeft{160, 118}, kTableSize{kEntrySize.x, kTableRows*kEntrySize.y};
constexpr engine::RectOffset kPlateMargins{0, 0, 10, 10};
constexpr int kDotPixels = 56;
constexpr Vector2 kDotAt{56, 0}, kDotSize{56, 56};
constexpr float kCaptionFontSize = 48, kCaptionMinSize = 30;
// The speaker button at the entry's right end reads the chapter; the caption keeps clear of it.
constexpr Vector2 kSpeakSize{96, 96};
constexpr float kSpeakRight = -14;
constexpr engine::RectOffset kCaptionMargins{110, 20 + 96 + 14, 10, 10};
// The chapter text: its margins from the card's edges, and its column.
constexpr float kTextLeft = 960, kTextRight = 200, kTextTop = 150, kTextBottom = 110;
constexpr engine::RectOffset kTextPadding{20, 20, 20, 40};
constexpr float kTextFontSize = 50, kTextLineSpacing = 1.15f;
constexpr float kFadeHeight = 90;
// The scroll buttons at the page's right edge, inset from its top and bottom.
constexpr Vector2 kButtonSize{150, 150};
constexpr float kButtonRight = -40, kButtonInset = 110;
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

  // The table of contents fills the left-hand page.
  engine::GameObject* table = UiFactory::CreateObject("TableOfContents", screen);
  UiFactory::PlaceTopLeft(table, kTableTopLeft, kTableSize);
  table->AddComponent<engine::VerticalLayoutGroup>();
  engine::Image* entry = UiFactory::CreateImage("Chapter", table, engine::Color(1, 1, 1, 0));
  entry->gameObject()->transform().SetSizeDelta(kEntrySize);
  entry->gameObject()->AddComponent<engine::Button>()->targetGraphic = entry;
  auto* item = entry->gameObject()->AddComponent<JournalItem>();
  engine::Image* plate = UiFactory::CreateImage("Plate", entry->gameObject(), engine::Color::White());
  TemplateKit::ShowPicture(plate, folder, "ButtonChapter", ctx, InterfaceArt::Panel(), p.button);
  plate->type = engine::ImageType::Sliced;
  plate->raycastTarget = false;
  TemplateKit::Stretch(plate->gameObject(), kPlateMargins);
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

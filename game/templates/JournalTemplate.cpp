#include "game/templates/JournalTemplate.h"

#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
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

namespace {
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
  const engine::Sprite dotFallback = UiFactory::CircleSprite(56);
  journal->imgChapterActive = TemplateKit::LoadPicture(folder, "DotSelected", ctx).value_or(dotFallback);
  journal->imgChapterInactive = TemplateKit::LoadPicture(folder, "Dot", ctx).value_or(dotFallback);

  // The screen's own backdrop, so the screen below does not show through.
  engine::Image* dim = UiFactory::CreateImage("Backdrop", screen, p.background);
  UiFactory::Stretch(dim->gameObject());
  engine::Image* card = Picture("Background", screen, folder, ctx, InterfaceArt::Panel(), engine::Color::White());
  card->type = engine::ImageType::Sliced;
  UiFactory::Place(card->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -30}, {1800, 1000});
  engine::GameObject* page = card->gameObject();

  // The header above the chapter text on the right-hand page.
  engine::Text* header = TemplateKit::Label("HeaderCaption", page, "", 64, p.ink, true);
  UiFactory::PlaceTopLeft(header->gameObject(), {990, 45}, {560, 90});

  // The table of contents fills the left-hand page, a direct child of the screen (the card's
  // top-left corner is at 60, 70). Each entry takes taps over 120 layout units of height; its
  // picture is a little smaller, so neighbours stay apart.
  engine::GameObject* table = UiFactory::CreateObject("TableOfContents", screen);
  UiFactory::PlaceTopLeft(table, {160, 118}, {600, 7 * 120});
  table->AddComponent<engine::VerticalLayoutGroup>();
  engine::Image* entry = UiFactory::CreateImage("Chapter", table, engine::Color(1, 1, 1, 0));
  entry->gameObject()->transform().SetSizeDelta({600, 120});
  entry->gameObject()->AddComponent<engine::Button>()->targetGraphic = entry;
  auto* item = entry->gameObject()->AddComponent<JournalItem>();
  engine::Image* plate = UiFactory::CreateImage("Plate", entry->gameObject(), engine::Color::White());
  TemplateKit::ShowPicture(plate, folder, "ButtonChapter", ctx, InterfaceArt::Panel(), p.button);
  plate->type = engine::ImageType::Sliced;
  plate->raycastTarget = false;
  UiFactory::Stretch(plate->gameObject(), 0, 0, 10, 10);
  engine::Image* dot = UiFactory::CreateImage("Dot", entry->gameObject(), engine::Color::White());
  dot->sprite = journal->imgChapterInactive;
  dot->raycastTarget = false;
  UiFactory::Place(dot->gameObject(), {0, 0.5f}, {0, 0.5f}, {56, 0}, {56, 56});
  item->dot = dot;
  engine::Text* caption = TemplateKit::Label("Caption", entry->gameObject(), "", 48, p.ink, true);
  caption->verticalAlignment = engine::VerticalAlign::Middle;
  caption->bestFit = true;
  caption->minSize = 30;
  UiFactory::Stretch(caption->gameObject(), 110, 20, 10, 10);

  // The chapter text.
  engine::ScrollRect* scroll = UiFactory::CreateScrollView("TextScroll", page, InterfaceArt::Panel());
  scroll->GetComponent<engine::Image>()->SetColor(engine::Color(1, 1, 1, 0));
  // The right-hand page of the book.
  UiFactory::Place(scroll->gameObject(), {0, 0}, {1, 1}, {(960 - 200) / 2.0f, (110 - 150) / 2.0f}, {-(960 + 200), -(150 + 110)});
  engine::GameObject* content = scroll->content.get();
  auto* list = content->AddComponent<engine::VerticalLayoutGroup>();
  list->padding = {20, 20, 20, 40};
  list->childControlWidth = true;
  list->childControlHeight = true;
  list->childForceExpandWidth = true;
  content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;
  engine::Text* body = TemplateKit::Label("Text", content, "", 50, p.ink);
  body->lineSpacing = 1.15f;
  journal->text = body;
  journal->scroll = scroll;

  // The scroll buttons are the menu's pictures.
  const std::string buttonFolder = TemplateKit::InterfaceFolder("MenuMiniGame");
  for (bool top : {true, false}) {
    engine::Image* fade = Picture(top ? "FadeTop" : "FadeBottom", scroll->gameObject(), folder, ctx,
                                  InterfaceArt::Fade(!top), engine::Color::White());
    fade->preserveAspect = false;
    UiFactory::Place(fade->gameObject(), {0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f}, {0, 0}, {0, 90},
                     {0.5f, top ? 1.0f : 0.0f});
    (top ? journal->fadeTop : journal->fadeBottom) = fade->gameObject();
    engine::Button* b = PanelParts::PictureButton(top ? "ButtonUp" : "ButtonDown", page, buttonFolder,
                                                  top ? "ButtonUp" : "ButtonDown", ctx, InterfaceArt::ArrowIcon(top),
                                                  p.accent, {150, 150});
    UiFactory::Place(b->gameObject(), {1, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f},
                     {-40, top ? -110.0f : 110.0f}, {150, 150}, {1, top ? 1.0f : 0.0f});
    (top ? journal->btnUp : journal->btnDn) = b;
  }
  return t.Finish();
}

}  // namespace plateful

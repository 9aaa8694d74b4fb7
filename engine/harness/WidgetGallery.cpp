/*
 * Builds one canvas of titled panels, each filled by its own function with one kind of widget.
 * Build makes the canvas, background and heading, then calls Section for a panel and hands the
 * returned body to the matching filler, so the fillers place things relative to their body and
 * know nothing of the canvas. The rounded panel sprites are made once in Build and passed down by
 * reference. Nothing is kept between calls, and positions are fixed numbers that fit the panel
 * sizes given in Build, so changing a panel's size means checking its filler.
 */
#include "engine/harness/WidgetGallery.h"

#include <cmath>

#include "engine/render/Supersampler.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

const Color kInk = Color::FromBytes(40, 44, 60);
const Color kBlue = Color::FromBytes(52, 120, 220);
const Color kPanel = Color::FromBytes(255, 255, 255);

// A titled panel at a place on the canvas; returns its body (below the title).
GameObject* Section(GameObject* canvas, const std::string& name, const std::string& title, Vector2 topLeft,
                    Vector2 size, const Sprite& panel) {
  Image* image = UiFactory::CreateImage(name, canvas, kPanel);
  image->sprite = panel;
  image->type = ImageType::Sliced;
  UiFactory::PlaceTopLeft(image->gameObject(), topLeft, size);
  auto* shadow = image->gameObject()->AddComponent<Shadow>();
  shadow->effectColor = Color(0.1f, 0.15f, 0.3f, 0.18f);
  // Layout units have y up, so the negative y drops the shadow below the panel.
  shadow->effectDistance = {6, -8};
  Text* heading = UiFactory::CreateText("Title", image->gameObject(), title, 34, kInk);
  heading->bold = true;
  // The width leaves 24 units free on both sides.
  UiFactory::PlaceTopLeft(heading->gameObject(), {24, 14}, {size.x - 48, 48});
  GameObject* body = UiFactory::CreateObject("Body", image->gameObject());
  // The title ends at 14 + 48 = 62 units from the top, so a margin of 70 keeps the body 8 units
  // clear of it.
  UiFactory::Stretch(body, 24, 24, 70, 20);
  return body;
}

// A heart: the region (x² + y² − 1)³ − x²y³ ≤ 0, antialiased, white.
std::shared_ptr<Texture> HeartTexture(int size) {
  // The empty pixels are white with alpha 0, so the edge differs from the inside in alpha alone
  // and shows no dark fringe.
  auto t = std::make_shared<Texture>(size, size, Rgba8{255, 255, 255, 0});
  const float n = static_cast<float>(size);
  Supersampler::Cover(*t, {255, 255, 255, 255}, [n](Vector2 p) {
    // Maps texture pixels to the curve's units, with y turned upwards. At size 256, x runs from
    // -1.3 to 1.3 and y from 1.43 in the top row to -1.17 at the bottom, which leaves a margin
    // around the heart. The point (128, 140.8) becomes (0, 0), where a is -1 and the test gives
    // -1, inside; the corner (0, 0) gives about 15.5, outside.
    const float x = (p.x / n - 0.5f) * 2.6f, y = (0.55f - p.y / n) * 2.6f;
    const float a = x * x + y * y - 1;
    return a * a * a - x * x * y * y * y <= 0;
  });
  return t;
}

std::shared_ptr<Texture> CheckerTexture() {
  auto t = std::make_shared<Texture>(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Squares of 8 pixels, 8 to a side: pixel (0, 0) has sum 0 and is dark, pixel (8, 0) has sum
      // 1 and is light.
      const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
      t->SetPixel(x, y, dark ? Rgba8{70, 90, 200, 255} : Rgba8{250, 220, 90, 255});
    }
  }
  return t;
}

void Buttons(GameObject* body, const Sprite& panel) {
  auto* layout = body->AddComponent<VerticalLayoutGroup>();
  layout->spacing = 18;
  for (const char* name : {"ButtonNormal", "ButtonPressed", "ButtonDisabled"}) {
    // Dropping the 6 letters of "Button" leaves the caption, so "ButtonNormal" reads "Normal".
    // ButtonPressed is built just like ButtonNormal; pressing it is left to whoever drives the
    // scene.
    Button* b = UiFactory::CreateButton(name, body, std::string(name).substr(6), panel, kBlue);
    b->transform().SetSizeDelta({300, 84});
    // Compared as a std::string, since comparing two char pointers would compare addresses.
    if (std::string(name) == "ButtonDisabled") b->SetInteractable(false);
  }
}

void Toggles(GameObject* body, const Sprite& panel) {
  auto* layout = body->AddComponent<VerticalLayoutGroup>();
  layout->spacing = 16;
  UiFactory::CreateToggle("ToggleOn", body, "Music on", panel, true);
  UiFactory::CreateToggle("ToggleOff", body, "Sounds off", panel, false);
}

void Texts(GameObject* body) {
  // Sizes in percent are relative to the 34 given below, so 60% is 20.4 and 140% is 47.6. The
  // colour 3478dc80 is kBlue (52, 120, 220) with alpha 0x80, 128 of 255. The last line uses a tag
  // the markup does not know, to show that it stays visible.
  Text* t = UiFactory::CreateText("RichText", body,
                                  "Smörgås på äventyr\n<b>Bold Andika</b>, <size=60%>small</size> and "
                                  "<size=140%>large</size>\n<color=#d03030>red</color>, "
                                  "<color=#2e9e44>green</color>, <color=#3478dc80>half blue</color>\n"
                                  "<align=center>centred line</align>\n<unknown> tags show as written",
                                  34, kInk);
  UiFactory::Stretch(t->gameObject());
}

void Sliders(GameObject* body, const Sprite& panel) {
  struct SliderPlace {
    const char* name;
    SliderDirection direction;
    Vector2 topLeft;
    float value;
  };
  // Both sliders of a pair have the same value, so the opposite directions show as fills from
  // opposite ends.
  const SliderPlace places[] = {
      {"SliderLeftToRight", SliderDirection::LeftToRight, {0, 10}, 0.3f},
      {"SliderRightToLeft", SliderDirection::RightToLeft, {0, 90}, 0.3f},
      {"SliderBottomToTop", SliderDirection::BottomToTop, {440, 0}, 0.7f},
      {"SliderTopToBottom", SliderDirection::TopToBottom, {520, 0}, 0.7f},
  };
  for (const SliderPlace& s : places) {
    Slider* slider = UiFactory::CreateSlider(s.name, body, s.direction, panel);
    // Read before placing, because PlaceTopLeft sets a new size. Horizontal sliders keep the
    // factory's size; vertical ones keep its width and become 220 tall, which fits the body height
    // of 330 - 70 - 20 = 240.
    const Vector2 size = slider->transform().sizeDelta();
    UiFactory::PlaceTopLeft(
        slider->gameObject(), s.topLeft,
        {size.x,
         s.direction == SliderDirection::LeftToRight || s.direction == SliderDirection::RightToLeft ? size.y : 220});
    slider->SetValueWithoutNotify(s.value);
  }
}

void ScrollView(GameObject* body, const Sprite& panel) {
  ScrollRect* scroll = UiFactory::CreateScrollView("ScrollView", body, panel);
  UiFactory::Stretch(scroll->gameObject());
  GameObject* content = scroll->content.get();
  auto* list = content->AddComponent<VerticalLayoutGroup>();
  list->padding = {12, 12, 12, 12};
  list->spacing = 10;
  list->childControlWidth = true;
  list->childForceExpandWidth = true;
  // The content grows with its list: ten items of 64, nine gaps of 10 and 24 of padding make 754
  // units. The body is 500 - 70 - 20 = 410 high, so the list overflows and there is something to
  // clip and scroll.
  auto* fit = content->AddComponent<ContentSizeFitter>();
  fit->verticalFit = FitMode::PreferredSize;
  const char* foods[] = {"Apple", "Banana", "Carrot", "Bread", "Milk", "Cheese", "Rice", "Fish", "Egg", "Pear"};
  int i = 0;
  for (const char* food : foods) {
    Button* b = UiFactory::CreateButton(std::string("Item") + food, content, food, panel,
                                        i % 2 ? Color::FromBytes(90, 170, 110) : Color::FromBytes(70, 150, 200));
    // The width can be 0 because the list controls its children's width; only the height of 64
    // counts.
    b->transform().SetSizeDelta({0, 64});
    ++i;
  }
}

void Inputs(GameObject* body, const Sprite& panel) {
  InputField* field = UiFactory::CreateInputField("InputField", body, "Type your name…", panel);
  // Anchored along the body's top edge, so the field takes the body's full width and is 72 high.
  UiFactory::Place(field->gameObject(), {0, 1}, {1, 1}, {0, 0}, {0, 72}, {0.5f, 1});
  InputField* filled = UiFactory::CreateInputField("InputFieldFilled", body, "", panel);
  // Starts 90 units down, 18 below the end of the first field.
  UiFactory::Place(filled->gameObject(), {0, 1}, {1, 1}, {0, -90}, {0, 72}, {0.5f, 1});
  filled->SetTextWithoutNotify("Åsa, 7 år");
}

void Groups(GameObject* body, const Sprite& panel) {
  // Half alpha: a button and a label drawn at 50 %.
  GameObject* faded = UiFactory::CreateObject("HalfAlphaGroup", body);
  UiFactory::PlaceTopLeft(faded, {0, 0}, {520, 90});
  auto* group = faded->AddComponent<CanvasGroup>();
  // The button's own colour stays opaque, so the fading comes from the group alone.
  group->alpha = 0.5f;
  Button* b = UiFactory::CreateButton("FadedButton", faded, "Half alpha", panel, Color::FromBytes(200, 60, 90));
  UiFactory::PlaceTopLeft(b->gameObject(), {0, 0}, {300, 84});

  // Horizontal row of coloured squares.
  GameObject* row = UiFactory::CreateObject("HorizontalGroup", body);
  UiFactory::PlaceTopLeft(row, {0, 110}, {520, 70});
  auto* h = row->AddComponent<HorizontalLayoutGroup>();
  h->spacing = 12;
  // The squares need 5 × 64 + 4 × 12 = 368 of the 520 units, so centring leaves 76 free at either
  // end.
  h->childAlignment = TextAnchor::MiddleCenter;
  const Color colours[] = {Color::FromBytes(230, 80, 70), Color::FromBytes(250, 170, 40), Color::FromBytes(70, 180, 90),
                           Color::FromBytes(60, 130, 220), Color::FromBytes(150, 90, 200)};
  for (int i = 0; i < 5; ++i) {
    Image* square = UiFactory::CreateImage("Square" + std::to_string(i), row, colours[i]);
    square->sprite = panel;
    square->type = ImageType::Sliced;
    square->transform().SetSizeDelta({64, 64});
  }

  // Grid of three columns.
  GameObject* grid = UiFactory::CreateObject("GridGroup", body);
  UiFactory::PlaceTopLeft(grid, {0, 200}, {260, 180});
  auto* g = grid->AddComponent<GridLayoutGroup>();
  g->cellSize = {76, 52};
  g->spacing = {10, 10};
  // Three columns need 3 × 76 + 2 × 10 = 248 of 260 units. Eight cells make three rows, the last
  // with two cells, and need 3 × 52 + 2 × 10 = 176 of 180.
  g->constraint = GridConstraint::FixedColumnCount;
  g->constraintCount = 3;
  for (int i = 0; i < 8; ++i) {
    // There are five colours for eight cells, so the index wraps and cells 5 to 7 repeat the first
    // three.
    Image* cell = UiFactory::CreateImage("Cell" + std::to_string(i), grid, colours[i % 5]);
    cell->sprite = panel;
    cell->type = ImageType::Sliced;
    Text* n = UiFactory::CreateText("Number", cell->gameObject(), std::to_string(i + 1), 30, Color::White());
    n->bold = true;
    n->alignment = TextAlign::Center;
    n->verticalAlignment = VerticalAlign::Middle;
    UiFactory::Stretch(n->gameObject());
  }

  // A raw image showing the middle of a checker texture.
  GameObject* raw = UiFactory::CreateObject("RawImage", body);
  UiFactory::PlaceTopLeft(raw, {290, 200}, {170, 170});
  auto* ri = raw->AddComponent<RawImage>();
  ri->texture = CheckerTexture();
  // A quarter in from the edges and half the size: pixels 16 to 48 of the 64, which is 4 × 4
  // squares of the checker.
  ri->uvRect = Rect(0.25f, 0.25f, 0.5f, 0.5f);
}

void MaskedFill(GameObject* body) {
  auto heart = HeartTexture(256);
  Sprite heartSprite(heart);
  // The silhouette, faint.
  Image* outline = UiFactory::CreateImage("Silhouette", body, Color(0.85f, 0.2f, 0.3f, 0.25f));
  outline->sprite = heartSprite;
  UiFactory::PlaceTopLeft(outline->gameObject(), {0, 0}, {150, 150});
  // The same shape as a mask; the fill bars inside show only within it.
  Image* maskImage = UiFactory::CreateImage("HeartMask", body, Color::White());
  maskImage->sprite = heartSprite;
  UiFactory::PlaceTopLeft(maskImage->gameObject(), {0, 0}, {150, 150});
  auto* mask = maskImage->gameObject()->AddComponent<Mask>();
  // The white image supplies the mask's shape but is not itself drawn; otherwise it would cover
  // the silhouette.
  mask->showMaskGraphic = false;
  for (int i = 0; i < 5; ++i) {
    Image* bar = UiFactory::CreateImage("Fill" + std::to_string(i), maskImage->gameObject(),
                                        i % 2 ? Color::FromBytes(240, 90, 110) : Color::FromBytes(250, 150, 170));
    // Bars of 17 units stacked without gaps from 10 units above the bottom: they start at 10, 27,
    // 44, 61 and 78 and end at 95 of 150, so the upper part of the heart stays empty.
    UiFactory::Place(bar->gameObject(), {0, 0}, {1, 0}, {0, 10.0f + 17.0f * static_cast<float>(i)}, {0, 17}, {0.5f, 0});
    bar->raycastTarget = false;
  }
  Text* caption = UiFactory::CreateText("FillCaption", body, "Sugar fills the heart's shape", 28, kInk);
  UiFactory::PlaceTopLeft(caption->gameObject(), {165, 20}, {145, 130});
}

void Shadows(GameObject* body, const Sprite& panel) {
  const char* names[] = {"ShadowOn", "ShadowOff"};
  for (int i = 0; i < 2; ++i) {
    Image* card = UiFactory::CreateImage(names[i], body, Color::FromBytes(255, 214, 90));
    card->sprite = panel;
    card->type = ImageType::Sliced;
    // Cards of 140 at x 10 and 175 leave 25 units between them, room for the shadow's offset of 8.
    UiFactory::PlaceTopLeft(card->gameObject(), {10.0f + 165.0f * static_cast<float>(i), 10}, {140, 100});
    auto* shadow = card->gameObject()->AddComponent<Shadow>();
    shadow->effectColor = Color(0, 0, 0, 0.45f);
    shadow->effectDistance = {8, -8};
    // The second card has the component too, but disabled, which shows that a disabled effect
    // draws nothing.
    shadow->SetEnabled(i == 0);
    Text* label = UiFactory::CreateText("Label", card->gameObject(), i == 0 ? "on" : "off", 34, kInk);
    label->alignment = TextAlign::Center;
    label->verticalAlignment = VerticalAlign::Middle;
    UiFactory::Stretch(label->gameObject());
  }
}

}  // namespace

GameObject* WidgetGallery::Build() {
  GameObject* canvas = UiFactory::CreateCanvas("Gallery");
  if (!canvas) return nullptr;
  Image* background = UiFactory::CreateImage("Background", canvas, Color::FromBytes(236, 240, 247));
  UiFactory::Stretch(background->gameObject());
  // Keeps this full-size image from becoming the target of pointer hits.
  background->raycastTarget = false;
  Text* title = UiFactory::CreateText("Heading", canvas, "Plateful widget gallery", 56, kInk);
  title->bold = true;
  UiFactory::PlaceTopLeft(title->gameObject(), {40, 24}, {1200, 80});

  const Sprite panel = UiFactory::RoundedPanelSprite(24);
  const Sprite outlined = UiFactory::RoundedPanelSprite(24, 4);
  // Three columns start at x 40, 430 and 1220, with some panels of the middle one side by side.
  // Neighbouring columns are 30 units apart, and the lowest panels end at 1050, for example 550 +
  // 500 for the scroll view and 810 + 240 for the masked fill.
  Buttons(Section(canvas, "Buttons", "Buttons", {40, 120}, {360, 400}, panel), panel);
  Toggles(Section(canvas, "Toggles", "Toggles", {40, 550}, {360, 240}, outlined), outlined);
  Texts(Section(canvas, "Texts", "Text", {430, 120}, {760, 400}, panel));
  Sliders(Section(canvas, "Sliders", "Sliders", {1220, 120}, {660, 330}, panel), panel);
  ScrollView(Section(canvas, "Scrolling", "Scroll view", {430, 550}, {360, 500}, panel), outlined);
  Inputs(Section(canvas, "Inputs", "Text input", {820, 550}, {370, 250}, panel), outlined);
  Groups(Section(canvas, "Groups", "Groups and layout", {1220, 480}, {660, 570}, panel), panel);
  MaskedFill(Section(canvas, "Fill", "Masked fill", {40, 810}, {360, 240}, panel));
  Shadows(Section(canvas, "Shadows", "Drop shadow", {820, 830}, {370, 220}, panel), panel);
  return canvas;
}

}  // namespace engine

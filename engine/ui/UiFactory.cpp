/*
 * Builds ready-made widget trees and the white sprites that dress them. The widget builders make
 * their root through CreateObject, directly or by way of CreateImage, and return nullptr when that
 * fails; children are not checked, as an object with a parent can be made. Place and Stretch lay
 * the parts out, and the controlling component is added after the parts it refers to. The two
 * sprite builders paint on demand, in a callback given to a deferred texture.
 */
#include "engine/ui/UiFactory.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Supersampler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

GameObject* UiFactory::CreateCanvas(const std::string& name) {
  GameObject* root = GameObject::Create(name);
  if (!root) return nullptr;
  root->AddComponent<Canvas>();
  root->AddComponent<CanvasScaler>();
  root->AddComponent<GraphicRaycaster>();
  return root;
}

GameObject* UiFactory::CreateObject(const std::string& name, GameObject* parent) {
  // Under a detached template the object is part of that template.
  return GameObject::Create(name, parent);
}

// Size delta is added to the span between the anchors: it is the plain size where both anchors
// coincide, and the difference from the parent's size on an axis stretched from 0 to 1.
void UiFactory::Place(GameObject* object, Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition,
                      Vector2 sizeDelta, Vector2 pivot) {
  if (!object) return;
  RectTransform& t = object->transform();
  t.SetAnchorMin(anchorMin);
  t.SetAnchorMax(anchorMax);
  t.SetPivot(pivot);
  t.SetSizeDelta(sizeDelta);
  t.SetAnchoredPosition(anchoredPosition);
}

void UiFactory::PlaceTopLeft(GameObject* object, Vector2 topLeft, Vector2 size) {
  // Layout y points up while topLeft.y counts down, hence the minus: {10, 20} becomes position
  // {10, -20}. With the pivot in the same corner, a later resize leaves that corner in place.
  Place(object, {0, 1}, {0, 1}, {topLeft.x, -topLeft.y}, size, {0, 1});
}

void UiFactory::Stretch(GameObject* object, float left, float right, float top, float bottom) {
  if (!object) return;
  RectTransform& t = object->transform();
  t.SetAnchorMin({0, 0});
  t.SetAnchorMax({1, 1});
  t.SetPivot({0.5f, 0.5f});
  // The size shrinks by both margins and the centre moves by half their difference. With left 84
  // and the rest 0, the size delta is {-84, 0} and the position {42, 0}: the left edge moves in by
  // 84 and the right edge stays.
  t.SetSizeDelta({-(left + right), -(top + bottom)});
  t.SetAnchoredPosition({(left - right) / 2, (bottom - top) / 2});
}

Image* UiFactory::CreateImage(const std::string& name, GameObject* parent, Color color) {
  GameObject* o = CreateObject(name, parent);
  if (!o) return nullptr;
  auto* image = o->AddComponent<Image>();
  image->SetColor(color);
  return image;
}

Text* UiFactory::CreateText(const std::string& name, GameObject* parent, const std::string& text, float fontSize,
                            Color color) {
  GameObject* o = CreateObject(name, parent);
  if (!o) return nullptr;
  auto* t = o->AddComponent<Text>();
  t->SetText(text);
  t->fontSize = fontSize;
  t->SetColor(color);
  // UiHitTest skips graphics without this flag, so a tap on the words reaches the graphic behind
  // them, such as a button's panel.
  t->raycastTarget = false;
  return t;
}

Button* UiFactory::CreateButton(const std::string& name, GameObject* parent, const std::string& caption,
                                const Sprite& panel, Color color) {
  Image* image = CreateImage(name, parent, color);
  if (!image) return nullptr;
  image->sprite = panel;
  image->type = ImageType::Sliced;
  GameObject* o = image->gameObject();
  o->transform().SetSizeDelta({320, 96});
  auto* button = o->AddComponent<Button>();
  button->targetGraphic = image;
  Text* label = CreateText("Caption", o, caption, 40, Color::White());
  label->bold = true;
  label->alignment = TextAlign::Center;
  label->verticalAlignment = VerticalAlign::Middle;
  Stretch(label->gameObject(), 12, 12, 6, 6);
  return button;
}

Toggle* UiFactory::CreateToggle(const std::string& name, GameObject* parent, const std::string& label,
                                const Sprite& panel, bool isOn) {
  GameObject* o = CreateObject(name, parent);
  if (!o) return nullptr;
  o->transform().SetSizeDelta({360, 64});
  Image* box = CreateImage("Background", o, Color::White());
  box->sprite = panel;
  box->type = ImageType::Sliced;
  // The pivot is the centre, so x = 32 with a width of 64 puts the box at 0 to 64 of the row; the
  // label's left margin of 84 then leaves a gap of 20.
  Place(box->gameObject(), {0, 0.5f}, {0, 0.5f}, {32, 0}, {64, 64});
  Image* check = CreateImage("Checkmark", box->gameObject(), Color::FromBytes(46, 160, 67));
  check->sprite = panel;
  check->type = ImageType::Sliced;
  Stretch(check->gameObject(), 12, 12, 12, 12);
  check->raycastTarget = false;
  Text* text = CreateText("Label", o, label, 36, Color::FromBytes(40, 40, 60));
  text->verticalAlignment = VerticalAlign::Middle;
  Stretch(text->gameObject(), 84, 0, 0, 0);
  // The whole row takes the tap: an invisible graphic over it.
  Image* hit = o->AddComponent<Image>();
  hit->SetColor(Color::Clear());
  auto* toggle = o->AddComponent<Toggle>();
  toggle->targetGraphic = box;
  toggle->graphic = check;
  toggle->SetIsOnWithoutNotify(isOn);
  // isOn_ starts true, so the call above returns early for true without touching the graphic; this
  // sets the check mark in both cases.
  check->SetEnabled(isOn);
  return toggle;
}

Slider* UiFactory::CreateSlider(const std::string& name, GameObject* parent, SliderDirection direction,
                                const Sprite& panel) {
  GameObject* o = CreateObject(name, parent);
  if (!o) return nullptr;
  const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  o->transform().SetSizeDelta(horizontal ? Vector2{400, 48} : Vector2{48, 300});
  Image* background = o->AddComponent<Image>();
  background->sprite = panel;
  background->type = ImageType::Sliced;
  background->SetColor(Color::FromBytes(210, 214, 224));
  GameObject* fillArea = CreateObject("Fill Area", o);
  Stretch(fillArea);
  Image* fill = CreateImage("Fill", fillArea, Color::FromBytes(255, 170, 40));
  fill->sprite = panel;
  fill->type = ImageType::Sliced;
  fill->raycastTarget = false;
  Stretch(fill->gameObject());
  GameObject* slideArea = CreateObject("Handle Slide Area", o);
  // Inset by 24 at both ends of the sliding axis only: a horizontal slider of 400 by 48 gets an
  // area of 352 by 48.
  Stretch(slideArea, horizontal ? 24 : 0, horizontal ? 24 : 0, horizontal ? 0 : 24, horizontal ? 0 : 24);
  Image* handle = CreateImage("SliderHandle", slideArea, Color::White());
  handle->sprite = CircleSprite(64);
  // Across a horizontal slider the anchors stretch, so the size delta adds to the area's height:
  // 48 + 16 = 64, which matches the width of 64 and keeps the circle round. The vertical case
  // below does the same with the width.
  Place(handle->gameObject(), {0, 0}, {0, 1}, {0, 0}, horizontal ? Vector2{64, 16} : Vector2{16, 64});
  if (!horizontal) Place(handle->gameObject(), {0, 0}, {1, 0}, {0, 0}, {16, 64});
  auto* slider = o->AddComponent<Slider>();
  slider->targetGraphic = handle;
  slider->fillRect = fill->gameObject();
  slider->handleRect = handle->gameObject();
  slider->SetDirection(direction);
  slider->UpdateVisuals();
  return slider;
}

ScrollRect* UiFactory::CreateScrollView(const std::string& name, GameObject* parent, const Sprite& panel) {
  Image* background = CreateImage(name, parent, Color::FromBytes(250, 250, 252));
  if (!background) return nullptr;
  background->sprite = panel;
  background->type = ImageType::Sliced;
  GameObject* o = background->gameObject();
  o->transform().SetSizeDelta({400, 400});
  GameObject* viewport = CreateObject("Viewport", o);
  Stretch(viewport, 8, 8, 8, 8);
  viewport->AddComponent<RectMask>();
  GameObject* content = CreateObject("Content", viewport);
  // As wide as the viewport and 800 high. With the pivot on the top edge, a change of height moves
  // the bottom edge and leaves the top where it is.
  Place(content, {0, 1}, {1, 1}, {0, 0}, {0, 800}, {0.5f, 1});
  auto* scroll = o->AddComponent<ScrollRect>();
  scroll->viewport = viewport;
  scroll->content = content;
  return scroll;
}

InputField* UiFactory::CreateInputField(const std::string& name, GameObject* parent, const std::string& placeholder,
                                        const Sprite& panel) {
  Image* background = CreateImage(name, parent, Color::White());
  if (!background) return nullptr;
  background->sprite = panel;
  background->type = ImageType::Sliced;
  GameObject* o = background->gameObject();
  o->transform().SetSizeDelta({480, 72});
  Text* hint = CreateText("Placeholder", o, placeholder, 34, Color(0.45f, 0.45f, 0.5f, 1));
  hint->verticalAlignment = VerticalAlign::Middle;
  hint->wrap = false;
  Stretch(hint->gameObject(), 20, 20, 4, 4);
  Text* text = CreateText("Text", o, "", 34, Color::FromBytes(30, 30, 40));
  text->verticalAlignment = VerticalAlign::Middle;
  text->wrap = false;
  // Typed angle brackets then show as written instead of styling the text.
  text->richText = false;
  Stretch(text->gameObject(), 20, 20, 4, 4);
  auto* field = o->AddComponent<InputField>();
  field->targetGraphic = background;
  field->textComponent = text;
  field->placeholder = hint;
  return field;
}

Sprite UiFactory::RoundedPanelSprite(int radius, int outline) {
  radius = std::clamp(radius, 1, 256);
  outline = std::clamp(outline, 0, radius);
  // Two corners plus two pixels between them: radius 16 gives 34, of which slicing can stretch the
  // middle 2.
  const int size = radius * 2 + 2;
  const float r = static_cast<float>(radius);
  // Drawn when first shown: most panels are stand-ins for an art set's pictures.
  auto texture = Texture::Deferred(size, size, [size, r, outline](Texture& t) {
    // This may run after the function has returned, so the lambda holds its values by copy. With
    // an outline as wide as the radius, inner is 0 and only the core counts as fill.
    const float inner = r - static_cast<float>(outline);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        int inside = 0, fill = 0;
        Supersampler::ForEachSample(x, y, [&](Vector2 p) {
          // Distance outside the rounded square's core (the square shrunk by the radius).
          const float cx = std::clamp(p.x, r, static_cast<float>(size) - r);
          const float cy = std::clamp(p.y, r, static_cast<float>(size) - r);
          // In the core d is 0, and beside a straight edge one of the differences is 0, so only
          // the corners come out round.
          const float d = std::hypot(p.x - cx, p.y - cy);
          if (d <= r) ++inside;
          if (d <= inner) ++fill;
        });
        // The outline is 55 % of the fill's brightness; the fill white, so the tint is its colour.
        const float shade = inside == 0 ? 1
                                        : (static_cast<float>(fill) + 0.55f * static_cast<float>(inside - fill)) /
                                              static_cast<float>(inside);
        // The shade averages covered samples only, so partial coverage shows in the alpha and not
        // as a darker colour. With 4 covered, 2 of them fill, it is (2 + 1.1) / 4 = 0.775 and the
        // value 198. A pixel with none covered stays white, which also avoids dividing by zero.
        const auto value = static_cast<uint8_t>(std::lround(255 * (outline > 0 ? shade : 1.0f)));
        t.SetPixel(x, y, {value, value, value, Supersampler::CoveredAlpha(inside)});
      }
    }
  });
  // The borders come to b - 1 = r, the corner radius, so the curves lie wholly in the corner
  // slices.
  const float b = r + 1;
  return Sprite(texture, Rect(0, 0, static_cast<float>(size), static_cast<float>(size)), {0.5f, 0.5f},
                {b - 1, b - 1, b - 1, b - 1});
}

Sprite UiFactory::CircleSprite(int diameter) {
  diameter = std::clamp(diameter, 2, 1024);
  // Also the centre's coordinate on both axes; halved as a float, so an odd diameter such as 5 is
  // centred at 2.5.
  const float r = static_cast<float>(diameter) / 2;
  return Sprite(Texture::Deferred(diameter, diameter, [r](Texture& t) {
    t.Fill({255, 255, 255, 0});
    Supersampler::Cover(t, {255, 255, 255, 255}, [r](Vector2 p) {
      const float dx = p.x - r, dy = p.y - r;
      return dx * dx + dy * dy <= r * r;
    });
  }));
}

}  // namespace engine

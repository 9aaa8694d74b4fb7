#pragma once
// UiFactory: builds the usual widget trees by code — what a template author would otherwise
// assemble by hand. Every function makes its objects under `parent` (a root when null, in the
// current scene; or under a detached template tree) and returns the widget's root object.
//
// Sizes and positions are layout units. Place() sets a rectangle in one call: anchors, pivot,
// anchored position and size delta.

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Slider.h"

namespace engine {

class Button;
class Image;
class InputField;
class ScrollRect;
class Text;
class Toggle;

class UiFactory {
 public:
  // A root canvas with a scaler for kReferenceResolution (matching the width) and a hit-test switch.
  static GameObject* CreateCanvas(const std::string& name);
  // An object with a rectangle; nullptr when it cannot be made (no scene and no parent).
  static GameObject* CreateObject(const std::string& name, GameObject* parent);
  static void Place(GameObject* object, Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition,
                    Vector2 sizeDelta, Vector2 pivot = {0.5f, 0.5f});
  // Anchored at its parent's top-left corner, `topLeft` layout units right of and below it.
  static void PlaceTopLeft(GameObject* object, Vector2 topLeft, Vector2 size);
  // Stretched over the parent with the given margins.
  static void Stretch(GameObject* object, float left = 0, float right = 0, float top = 0, float bottom = 0);

  static Image* CreateImage(const std::string& name, GameObject* parent, Color color);
  static Text* CreateText(const std::string& name, GameObject* parent, const std::string& text, float fontSize,
                          Color color = Color::Black());
  // A rounded panel button with a centred caption child named "Caption".
  static Button* CreateButton(const std::string& name, GameObject* parent, const std::string& caption,
                              const Sprite& panel, Color color);
  // A box with a check mark ("Checkmark") and a label ("Label") to its right.
  static Toggle* CreateToggle(const std::string& name, GameObject* parent, const std::string& label,
                              const Sprite& panel, bool isOn);
  // Background, "Fill Area/Fill" and "Handle Slide Area/SliderHandle", in the given direction.
  static Slider* CreateSlider(const std::string& name, GameObject* parent, SliderDirection direction,
                              const Sprite& panel);
  // "Viewport" (clipping) with "Content" inside, vertical; the content is anchored to the top.
  static ScrollRect* CreateScrollView(const std::string& name, GameObject* parent, const Sprite& panel);
  // A panel with "Text" and "Placeholder" children.
  static InputField* CreateInputField(const std::string& name, GameObject* parent, const std::string& placeholder,
                                      const Sprite& panel);

  // A white rounded square of `radius` pixels, sliced at the corners, with an optional darker
  // outline `outline` pixels wide: tint it with the image colour.
  static Sprite RoundedPanelSprite(int radius, int outline = 0);
  // A white filled circle, antialiased (for handles and dots).
  static Sprite CircleSprite(int diameter);
};

}  // namespace engine

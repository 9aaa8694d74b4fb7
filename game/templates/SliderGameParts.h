#pragma once
// The parts the slider game screens share: the LumoSlider, with a track and a handle a child's
// finger can hold (at least 100 layout units), and "ButtonNext", the start and next button with
// its caption under the picture. Kept apart so that sugar rush and the scale games behave alike.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Slider.h"
#include "game/templates/TemplateKit.h"

namespace engine {
class Button;
}

namespace plateful {

class LumoSlider;

class SliderGameParts {
 public:
  static constexpr float kHandleLength = 120;  // along the track
  static constexpr float kHandleThickness = 150;
  static constexpr engine::Vector2 kButtonSize{240, 138};
  static constexpr float kCaptionFontSize = 56;

  // How the track shows the value: filled up to the handle (a share), or plain with a mark at its
  // middle (a balance from −1 to 1, whose middle is level).
  enum class Track { Filled, MiddleMark };

  // The slider "Slider" centred at `centre` with a track of `trackSize` (layout units from the
  // bottom-left), running in `direction`; the LumoSlider sits on the slider widget's object.
  static LumoSlider* Slider(engine::GameObject* screen, engine::Vector2 centre, engine::Vector2 trackSize,
                            engine::SliderDirection direction, Track track, const TemplateContext& ctx);
  // "ButtonNext" centred at `centre`: the art set's picture (or a drawn stand-in) with its
  // caption ("Caption", filled when the screen starts) under it.
  static engine::Button* NextButton(engine::GameObject* screen, engine::Vector2 centre, const std::string& folder,
                                    const TemplateContext& ctx);
};

}  // namespace plateful

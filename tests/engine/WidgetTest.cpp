// Button listeners (authored versus code-added), toggles, the text input field, and clones of
// widget trees that keep working.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/UiTestSupport.h"

namespace engine {
namespace {

// An authored click target: counts the clicks of its own object's button.
class ClickCounter : public Component {
  PLATEFUL_COMPONENT(ClickCounter, Component)
  int clicks = 0;
  // Registered together with its target object, so a clone's listener can call the clone's own
  // counter and leave the original's alone.
  void OnClicked() { ++clicks; }
};

using WidgetTest = test::UiTest;

TEST_F(WidgetTest, RemoveAllListenersKeepsTheAuthoredOnes) {
  Button* button = UiFactory::CreateButton("Button", canvas, "Go", Sprite(), Color::White());
  UiFactory::PlaceTopLeft(button->gameObject(), {0, 0}, {200, 100});
  auto* counter = button->gameObject()->AddComponent<ClickCounter>();
  button->onClick.AddPersistentListener(counter, &ClickCounter::OnClicked);
  std::vector<std::string> order;
  // Persistent like the one above but without a target object, so destroying the counter later
  // leaves it working.
  button->onClick.AddPersistentListener([&] { order.push_back("authored"); });
  button->onClick.AddListener([&] { order.push_back("code"); });
  h.Tap("Button");
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_EQ(order, (std::vector<std::string>{"authored", "code"}));
  button->onClick.RemoveAllListeners();
  h.Tap("Button");
  EXPECT_EQ(counter->clicks, 2);
  EXPECT_EQ(order.back(), "authored");
  EXPECT_EQ(button->onClick.listenerCount(), 0);
  EXPECT_EQ(button->onClick.persistentListenerCount(), 2);
  // A destroyed target is skipped, not called.
  Object::DestroyImmediate(counter);
  h.Tap("Button");
  // The first tap ran both lambdas and the next two ran the authored one alone: 2 + 1 + 1 = 4.
  EXPECT_EQ(order.size(), 4u);
}

TEST_F(WidgetTest, ClonedButtonsAndSlidersUseTheirOwnParts) {
  GameObject* panel = UiFactory::CreateObject("Panel", canvas);
  UiFactory::Stretch(panel);
  Button* button = UiFactory::CreateButton("Button", panel, "Go", Sprite(), Color::White());
  UiFactory::PlaceTopLeft(button->gameObject(), {0, 0}, {200, 100});
  // Sits on the panel, not the button, so the button's listener points to another object of the
  // cloned tree and has to be led to the copy's counter.
  auto* counter = panel->AddComponent<ClickCounter>();
  button->onClick.AddPersistentListener(counter, &ClickCounter::OnClicked);
  int codeClicks = 0;
  button->onClick.AddListener([&] { ++codeClicks; });
  Slider* slider = UiFactory::CreateSlider("Slider", panel, SliderDirection::LeftToRight, Sprite());
  UiFactory::PlaceTopLeft(slider->gameObject(), {76, 300}, {448, 48});

  GameObject* copy = Object::Instantiate(panel, canvas);
  ASSERT_NE(copy, nullptr);
  UiFactory::Place(copy, {0, 0}, {1, 1}, {0, -500}, {0, 0});  // the copy 500 units lower
  auto* copyCounter = copy->GetComponent<ClickCounter>();
  auto* copyButton = copy->Find("Button")->GetComponent<Button>();
  auto* copySlider = copy->Find("Slider")->GetComponent<Slider>();
  // Compared by address with the copy's own parts, since a reference still aimed at the original
  // would be non-null too.
  EXPECT_EQ(copyButton->targetGraphic.get(), copy->Find("Button")->GetComponent<Graphic>());
  EXPECT_EQ(copySlider->handleRect.get(), copy->Find("Slider/Handle Slide Area/SliderHandle"));
  EXPECT_EQ(copySlider->fillRect.get(), copy->Find("Slider/Fill Area/Fill"));
  EXPECT_EQ(copyButton->onClick.listenerCount(), 0) << "code-added listeners stay with the original";

  // The copy's button spans y 500 to 600 and the original's 0 to 100, so this tap can reach just
  // the copy.
  h.TapAt({100, 550});  // the copy's button
  EXPECT_EQ(copyCounter->clicks, 1);
  EXPECT_EQ(counter->clicks, 0);
  EXPECT_EQ(codeClicks, 0);
  // The copy's slider is centred at y = 500 + 300 + 24 = 824. Its handle's centre travels from x =
  // 100 to 500, 24 units in from each end, so a release at 400 gives (400 - 100) / 400 = 0.75.
  h.DragBetween({100, 824}, {400, 824}, 4);  // the copy's slider
  EXPECT_NEAR(copySlider->value(), 0.75f, 0.005f);
  EXPECT_EQ(slider->value(), 0);
  EXPECT_NEAR(h.ScreenPointOf(copySlider->handleRect.get()).x, 400, 0.5f);
}

TEST_F(WidgetTest, ToggleFlipsOnTapAndRestoresWithoutNotify) {
  Toggle* toggle = UiFactory::CreateToggle("Toggle", canvas, "Music", Sprite(), false);
  UiFactory::PlaceTopLeft(toggle->gameObject(), {0, 0}, {360, 64});
  std::vector<bool> changes;
  toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
  Graphic* check = toggle->graphic.get();
  EXPECT_FALSE(check->enabled());
  h.Tap("Toggle");
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(check->enabled());
  h.Tap("Toggle");
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  // The silent setter must still update the check mark; the listener alone is left out, so changes
  // keeps its two entries from the taps.
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(check->enabled());
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(WidgetTest, InputFieldTakesTypingKeysAndEndsTheEdit) {
  InputField* field = UiFactory::CreateInputField("InputField", canvas, "Name", Sprite());
  UiFactory::PlaceTopLeft(field->gameObject(), {0, 0}, {480, 72});
  Image* elsewhere = Box("Elsewhere", nullptr, {0, 500}, {100, 100});
  // Makes the image a target for the tap that later ends the second edit.
  elsewhere->raycastTarget = true;
  std::vector<std::string> ended, changed;
  field->onEndEdit.AddListener([&](std::string t) { ended.push_back(t); });
  field->onValueChanged.AddListener([&](std::string t) { changed.push_back(t); });
  Graphic* placeholder = field->placeholder.get();
  EXPECT_TRUE(placeholder->enabled());

  h.TypeText("ignored");  // not focused yet
  EXPECT_EQ(field->text(), "");
  h.Tap("InputField");
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(h.ui().events().wantsTextInput());
  // Focus alone hides the placeholder; the text is still empty here.
  EXPECT_FALSE(placeholder->enabled());
  h.TypeText("Åsa");
  h.TypeText("\n!");  // control characters are dropped
  EXPECT_EQ(field->text(), "Åsa!");
  h.PressKey(SDL_SCANCODE_LEFT);
  h.PressKey(SDL_SCANCODE_BACKSPACE);  // removes the "a" before the caret
  EXPECT_EQ(field->text(), "Ås!");
  // The caret counts characters, not bytes: from 4 after the typing, Left gives 3 and Backspace 2.
  // In UTF-8 the Å takes two bytes, so a byte index would be 3.
  EXPECT_EQ(field->caretPosition(), 2);
  h.PressKey(SDL_SCANCODE_HOME);
  h.PressKey(SDL_SCANCODE_DELETE);
  EXPECT_EQ(field->text(), "s!");
  EXPECT_EQ(field->textComponent->text(), "s!");
  h.PressKey(SDL_SCANCODE_RETURN);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"s!"});
  EXPECT_EQ(changed.back(), "s!");

  // Tapping elsewhere ends an edit too; the limit cuts typing.
  field->characterLimit = 4;
  h.Tap("InputField");
  // Typing goes on after the two characters already there, so the limit of 4 leaves room for a and
  // b and drops the rest.
  h.TypeText("abcdef");
  EXPECT_EQ(field->text(), "s!ab");
  h.Tap("Elsewhere");
  EXPECT_EQ(ended.back(), "s!ab");
  field->SetTextWithoutNotify("");
  // The silent clear reports no change, yet the placeholder returns, as the field is now empty and
  // not focused.
  EXPECT_EQ(changed.back(), "s!ab");
  EXPECT_TRUE(placeholder->enabled());
}

}  // namespace
}  // namespace engine

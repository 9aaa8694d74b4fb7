// The activity planner at its start, with a card dragged onto a slot, with the shelf scrolled,
// with every day filled and at its result panel, in both art sets and both languages, for a
// person to look at: build/test/activate_<AltX>_<EN|SV>_{start,drag,scrolled,filled,result}.png.
// The result panel is measured as well: on the screen with its buttons, every day's result text
// inside its day, whole and readable.

#include <gtest/gtest.h>

#include "engine/input/PointerScript.h"
#include "engine/resources/Resources.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"
#include "game/core/Utils.h"
#include "game/minigames/ResultPanel.h"
#include "tests/game/ActivateTestSupport.h"
#include "tests/game/SortGameTestSupport.h"

namespace plateful::testing {

namespace {

// The object's rectangle in window pixels (y down).
engine::Rect PixelBox(GameHarness& g, engine::GameObject* object) {
  const engine::Rect r = object->transform().rect();
  const engine::Affine2D toWorld = object->transform().localToWorldMatrix();
  const engine::Vector2 a =
      engine::PointerScript::WorldToPixel(g.h().ui(), object, toWorld.Apply({r.xMin(), r.yMin()}));
  const engine::Vector2 b =
      engine::PointerScript::WorldToPixel(g.h().ui(), object, toWorld.Apply({r.xMax(), r.yMax()}));
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Whether `inner` lies inside `outer` and at least `margin` pixels from its edges.
bool Inside(const engine::Rect& inner, const engine::Rect& outer, float margin = 0) {
  constexpr float kSlack = 0.5f;
  return inner.xMin() >= outer.xMin() + margin - kSlack && inner.yMin() >= outer.yMin() + margin - kSlack &&
         inner.xMax() <= outer.xMax() - margin + kSlack && inner.yMax() <= outer.yMax() - margin + kSlack;
}

// The day's frame (with its shadow, in art set B) takes the outer pixels of its picture.
constexpr float kDayFrameBorder = 10;

void ExpectTheResultFits(GameHarness& g, ResultPanel& panel, const std::string& what) {
  const engine::Rect screen{0, 0, 1920, 1080};
  for (const char* name : {"ButtonReplay", "ButtonHome"}) {
    engine::GameObject* button = panel.gameObject()->FindDescendant(name, true);
    ASSERT_NE(button, nullptr) << what << " " << name;
    EXPECT_TRUE(Inside(PixelBox(g, button), screen)) << what << ": " << name << " off the screen";
  }
  const std::vector<ActivityDay*> days = panel.GetComponentsInChildren<ActivityDay>();
  ASSERT_EQ(days.size(), 5u) << what;
  for (ActivityDay* day : days) {
    auto* text = Utils::GetChildComponentByName<engine::Text>(day, "ResultText", true);
    ASSERT_NE(text, nullptr) << what;
    const std::string where = what + " " + day->gameObject()->name() + " '" + text->text() + "'";
    const engine::Rect box = PixelBox(g, text->gameObject());
    EXPECT_TRUE(Inside(box, PixelBox(g, day->gameObject()), kDayFrameBorder))
        << where << ": the text box runs onto the day's frame";
    // Measured as it is drawn: at its size in pixels, wrapped at its box's width in pixels.
    const float pixelsPerUnit = box.height / text->transform().rect().height;
    const engine::Vector2 needed = engine::TextLayout::PreferredSize(engine::Resources::Fonts(), text->text(),
                                                                     text->Settings(pixelsPerUnit), box.width);
    EXPECT_LE(needed.x, box.width) << where << ": a line is wider than its box";
    EXPECT_LE(needed.y, box.height) << where << ": the lines overflow their box (" << needed.y << " px)";
    EXPECT_GE(text->fontSize * pixelsPerUnit, 19.5f) << where << ": too small to read";
  }
}

}  // namespace

TEST(ActivateScreenshots, StartDragScrolledFilledAndResult) {
  for (GraphicAlternative alt : Utils::graphicAlternatives) {
    for (LanguageCode lang : {LanguageCode::EN, LanguageCode::SV}) {
      GameHarness g(SceneIn(lang, alt));
      Activate* game = OpenActivate(g);
      ASSERT_NE(game, nullptr);
      const std::string stem = ScreenshotStem("activate", alt, lang);
      ASSERT_TRUE(g.h().Screenshot(stem + "_start.png"));

      // Two strong cards and a calm one on Monday, the third one caught on its way.
      std::vector<Activity*> sixty = ShelfCards(*game, 60), zero = ShelfCards(*game, 0);
      ASSERT_GE(sixty.size(), 2u);
      PlaceCard(g, *sixty[0], *SlotNamed(*game, "Day1Slot1"));
      PlaceCard(g, *sixty[1], *SlotNamed(*game, "Day1Slot2"));
      DragCardTo(g, *zero[0], g.h().ScreenPointOf(SlotNamed(*game, "Day1Slot3")->gameObject()), false, 8);
      ASSERT_TRUE(g.h().Screenshot(stem + "_drag.png"));
      g.h().PointerUp(g.h().ScreenPointOf(SlotNamed(*game, "Day1Slot3")->gameObject()));
      g.h().Step(70);

      ASSERT_TRUE(g.h().Tap("Shelf/ButtonDown"));
      g.h().Step(60);
      ASSERT_TRUE(g.h().Screenshot(stem + "_scrolled.png"));

      // Every other slot from what is left, whichever card the shelf shows.
      for (ActivitySlot* slot : game->slots()) {
        if (slot->IsFull()) continue;
        if (!slot->day.get()->selected) TapDay(g, *slot->day.get());
        Activity* next = nullptr;
        for (int tries = 0; tries < 4 && !next; ++tries) {
          for (Activity* card : game->activities()) {
            if (!next && OnShelf(*card) && Reachable(g, card->gameObject())) next = card;
          }
          if (!next) {
            g.h().Tap(game->shelfScroll.get()->curPos() > 0 ? "Shelf/ButtonUp" : "Shelf/ButtonDown");
            g.h().Step(60);
          }
        }
        ASSERT_NE(next, nullptr) << slot->gameObject()->name();
        PlaceCard(g, *next, *slot);
      }
      g.h().Step(30);
      ASSERT_TRUE(g.h().Screenshot(stem + "_filled.png"));
      ASSERT_TRUE(g.h().Tap("ButtonDone"));
      g.h().Step(90);
      ASSERT_FALSE(g.h().scene().FindObjectsOfType<ResultPanel>().empty());
      ASSERT_TRUE(g.h().Screenshot(stem + "_result.png"));
      ExpectTheResultFits(g, *g.h().scene().FindObjectsOfType<ResultPanel>().front(), stem);
    }
  }
}

}  // namespace plateful::testing

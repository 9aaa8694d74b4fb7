// The activity planner at its start, with a card dragged onto a slot, with the shelf scrolled,
// with every day filled and at its result panel, in both art sets and both languages, for a
// person to look at: build/test/activate_<AltX>_<EN|SV>_{start,drag,scrolled,filled,result}.png.

#include <gtest/gtest.h>

#include "game/core/Utils.h"
#include "game/minigames/ResultPanel.h"
#include "tests/game/ActivateTestSupport.h"
#include "tests/game/SortGameTestSupport.h"

namespace plateful::testing {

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
    }
  }
}

}  // namespace plateful::testing

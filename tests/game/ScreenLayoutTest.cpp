// Layout faults a screenshot shows, found in the scene tree instead: a text that does not fit
// its box, and a button under the heart, the speech bubble or the settings panel. Checked on the
// menu, every journal chapter and the two sorting games, in both languages and art sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Utils.h"
#include "game/minigames/sortthefood/SortTheFood.h"
#include "game/screens/Journal.h"
#include "game/screens/MenuMiniGame.h"
#include "game/screens/TestManager.h"
#include "game/state/GameState.h"
#include "game/widgets/Heart.h"
#include "game/widgets/SpeechBubble.h"
#include "tests/game/ScreenTestSupport.h"
#include "tests/game/SortGameTestSupport.h"

namespace plateful::testing {
namespace {

// The object's rectangle in world space (the canvases share it), as the box of its corners.
engine::Rect WorldRect(engine::GameObject* o) {
  const engine::RectTransform& t = o->transform();
  const engine::Rect r = t.rect();
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (engine::Vector2 c : {engine::Vector2{r.xMin(), r.yMin()}, engine::Vector2{r.xMax(), r.yMax()}}) {
    const engine::Vector3 w = t.TransformPoint({c.x, c.y, 0});
    x0 = std::min(x0, w.x), y0 = std::min(y0, w.y), x1 = std::max(x1, w.x), y1 = std::max(y1, w.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// Every shown text below `root` that does not fit its box at the size it is drawn with.
std::vector<std::string> TextsOutsideTheirBox(engine::GameObject* root) {
  std::vector<std::string> faults;
  for (engine::Text* t : root->GetComponentsInChildren<engine::Text>()) {
    const engine::Rect box = t->transform().rect();
    if (t->text().empty() || !t->isActiveAndEnabled()) continue;
    engine::TextSettings s = t->Settings(1);
    if (t->bestFit) {
      s.fontSize = engine::TextLayout::BestFitSize(engine::Resources::Fonts(), t->text(), s, box.size(),
                                                   std::min(t->minSize, t->fontSize), t->fontSize);
    }
    const engine::TextLayoutResult laid =
        engine::TextLayout::Layout(engine::Resources::Fonts(), t->text(), s, box.size());
    if (!laid.fits) {
      faults.push_back(t->gameObject()->name() + ": \"" + t->text() + "\" needs " +
                       std::to_string(static_cast<int>(std::ceil(laid.preferredSize.x))) + " x " +
                       std::to_string(static_cast<int>(std::ceil(laid.preferredSize.y))) + " in " +
                       std::to_string(static_cast<int>(box.width)) + " x " +
                       std::to_string(static_cast<int>(box.height)));
    }
  }
  return faults;
}

// Every shown button below `root` whose rectangle overlaps `cover`'s.
std::vector<std::string> ButtonsUnder(engine::GameObject* root, engine::GameObject* cover) {
  std::vector<std::string> faults;
  if (!cover || !cover->activeInHierarchy()) return faults;
  const engine::Rect c = WorldRect(cover);
  for (engine::Button* b : root->GetComponentsInChildren<engine::Button>()) {
    if (b->gameObject() != cover && Overlap(WorldRect(b->gameObject()), c)) {
      faults.push_back(b->gameObject()->name() + " under " + cover->name());
    }
  }
  return faults;
}

// The heart and the bubble (open with its longest line of the screen so far) cover no button
// of `screen`, and its texts fit.
void ExpectNothingCovered(GameHarness& g, engine::GameObject* screen, const std::string& where) {
  EXPECT_EQ(TextsOutsideTheirBox(screen), std::vector<std::string>{}) << where;
  EXPECT_EQ(ButtonsUnder(screen, Heart::instance()->gameObject()), std::vector<std::string>{}) << where;
  g.RestingBubbleText();
  if (SpeechBubble::isFullyShown()) {
    EXPECT_EQ(ButtonsUnder(screen, SpeechBubble::instance()->gameObject()), std::vector<std::string>{}) << where;
  }
}

TEST(ScreenLayout, MenuJournalAndSortingGamesCoverNothing) {
  for (GraphicAlternative alt : Utils::graphicAlternatives) {
    for (LanguageCode lang : {LanguageCode::EN, LanguageCode::SV}) {
      const std::string config = std::string(ToName(alt)) + " " + std::string(ToName(lang));
      GameHarness g(SceneIn(lang, alt));
      TestManager::overrideGameLock = true;
      ASSERT_TRUE(g.h().Tap("ButtonStart"));
      g.h().Step(2);
      ASSERT_EQ(g.topName(), "MenuMiniGame");
      ExpectNothingCovered(g, g.top()->gameObject(), "menu " + config);

      // The settings panel, at its tallest, covers none of the menu's or the journal's scroll buttons.
      engine::GameObject* settings = g.h().Find("SettingsPanel");
      ASSERT_NE(settings, nullptr);
      settings->SetActive(true);
      for (const char* part : {"ButtonUpload", "ButtonTestManager"}) {
        if (engine::GameObject* o = settings->FindDescendant(part, true)) o->SetActive(true);
      }
      g.h().Step(2);
      auto scrollButtonsUnderSettings = [&](engine::GameObject* screen) {
        std::vector<std::string> faults;
        for (const char* name : {"ButtonUp", "ButtonDown"}) {
          engine::GameObject* b = screen->FindDescendant(name, true);
          if (b && Overlap(WorldRect(b), WorldRect(settings))) faults.push_back(name);
        }
        return faults;
      };
      EXPECT_EQ(scrollButtonsUnderSettings(g.top()->gameObject()), std::vector<std::string>{}) << "menu " << config;

      ASSERT_TRUE(g.h().Tap("ButtonJournal"));
      g.h().Step(3);
      auto* journal = dynamic_cast<Journal*>(g.top());
      ASSERT_NE(journal, nullptr);
      EXPECT_EQ(scrollButtonsUnderSettings(journal->gameObject()), std::vector<std::string>{}) << "journal " << config;
      settings->SetActive(false);
      for (JournalItem* item : journal->items()) {
        engine::Button* b = item->GetComponent<engine::Button>();
        EXPECT_GE(WorldRect(item->gameObject()).height, 100.0f) << item->gameObject()->name();
        g.h().TapAt(g.h().ScreenPointOf(b->gameObject()));
        g.h().Step(2);
        ASSERT_EQ(journal->currentItem(), item);
        EXPECT_EQ(journal->chapterTitle->text(), item->caption()->text()) << "the page is headed by its chapter";
        ExpectNothingCovered(g, journal->gameObject(), "journal " + item->gameObject()->name() + " " + config);
      }
      journal->Close();
      g.h().Step(2);

      for (const char* type : {"NameTheFood", "FoodSorter"}) {
        SortTheFood* game = OpenSortGame<SortTheFood>(g, type);
        ASSERT_NE(game, nullptr) << type;
        g.h().Step(30);
        ExpectNothingCovered(g, game->gameObject(), std::string(type) + " " + config);
        game->Close();
        g.h().Step(2);
      }
    }
  }
}

}  // namespace
}  // namespace plateful::testing

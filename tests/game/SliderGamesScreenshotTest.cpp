// Each slider game at its start, mid-slide, after a wrong answer (the arrow at the right value)
// and at its result panel, in both art sets and both languages, for a person to look at:
// build/test/<game>_<AltX>_<EN|SV>_{start,slide,miss,result}.png.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "game/autoplay/FoodSliderStrategy.h"
#include "game/minigames/ResultPanel.h"
#include "game/widgets/Arrow.h"
#include "tests/game/SliderGameTestSupport.h"
#include "tests/game/SortGameTestSupport.h"

namespace plateful::testing {
namespace {

TEST(SliderGamesScreenshots, StartSlideMissAndResult) {
  for (const char* type : {"SugarRush", "SaltSeeker", "FatBuster"}) {
    for (GraphicAlternative alt : Utils::graphicAlternatives) {
      for (LanguageCode lang : {LanguageCode::EN, LanguageCode::SV}) {
        SCOPED_TRACE(std::string(type) + " " + std::string(ToName(alt)) + (lang == LanguageCode::SV ? " SV" : " EN"));
        GameHarness g(SceneIn(lang, alt));
        TestManager::shortGames = true;
        TestManager::overrideGameLock = true;
        auto* game = OpenForScreenshots<FoodSliderGame>(g, type);
        ASSERT_NE(game, nullptr);
        std::string file = type;
        std::transform(file.begin(), file.end(), file.begin(), [](unsigned char c) { return std::tolower(c); });
        const std::string stem = ScreenshotStem(file, alt, lang);
        g.h().Step(60);  // the greeting fully open
        ASSERT_TRUE(g.h().Screenshot(stem + "_start.png"));

        ASSERT_NO_FATAL_FAILURE(TapNext(g, *game));
        g.h().Step(20);
        const float right = FoodSliderStrategy::RightValue(*game);
        // Held on the way to the far side of the right value.
        const float far = right > 0.5f ? WidgetOf(*game)->minValue() : WidgetOf(*game)->maxValue();
        ASSERT_NO_FATAL_FAILURE(SlideTo(g, *game, (right + far) / 2, /*release=*/false));
        ASSERT_TRUE(g.h().Screenshot(stem + "_slide.png"));
        ASSERT_NO_FATAL_FAILURE(SlideTo(g, *game, far, /*release=*/true, 4, Press::AlreadyHeld));
        g.h().Step(20);  // the arrow at its widest
        ASSERT_TRUE(g.h().Screenshot(stem + "_miss.png"));

        for (int n = 0; n < 12 && g.h().scene().FindObjectsOfType<ResultPanel>().empty(); ++n) {
          g.h().Step(70);
          if (!g.h().scene().FindObjectsOfType<ResultPanel>().empty()) break;
          ASSERT_NO_FATAL_FAILURE(TapNext(g, *game));
          ASSERT_NO_FATAL_FAILURE(SlideTo(g, *game, FoodSliderStrategy::RightValue(*game)));
        }
        g.h().Step(70);
        ASSERT_FALSE(g.h().scene().FindObjectsOfType<ResultPanel>().empty());
        g.h().Step(60);  // the panel laid out, the bubble open
        ASSERT_TRUE(g.h().Screenshot(stem + "_result.png"));
      }
    }
  }
}

}  // namespace
}  // namespace plateful::testing

// Canvas scaling at several window sizes, rect transforms laid out to world rectangles, and the
// layout groups and fitters.

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ReferenceResolution.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/UiTestSupport.h"

namespace engine {
namespace {

// The world rectangle (layout units, y up) of an object: its corners' bounds.
Rect WorldRect(GameObject* o) {
  const auto c = UiGeometry::WorldCorners(o->transform());
  return Rect(c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y);
}

void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.width, want.width, 0.01f) << what;
  EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

TEST(UiLayoutTest, ScalerFitsWidthHeightOrBlend) {
  struct Case {
    Vector2 window;
    float match;
    float scale;
    Vector2 canvas;
  };
  const Case cases[] = {
      {{1920, 1080}, 0, 1, {1920, 1080}},
      {{2400, 1080}, 1, 1, {2400, 1080}},     // wider than 16:9, fit the height
      {{2400, 1080}, 0, 1.25f, {1920, 864}},  // ... or the width
      {{1920, 1200}, 0, 1, {1920, 1200}},     // taller: fit the width
      {{1280, 800}, 0, 2.0f / 3, {1920, 1200}},
      {{1280, 800}, 1, 800.0f / 1080, {1728, 1080}},
      // Half way: the geometric mean of the two scales.
      {{2400, 1080}, 0.5f, 1.118034f, {2146.6252f, 965.9813f}},
  };
  for (const Case& c : cases) {
    Scene scene;
    GameObject* root = UiFactory::CreateCanvas("Canvas");
    root->GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
    auto* canvas = root->GetComponent<Canvas>();
    canvas->ApplyScreenSize(c.window);
    const std::string what =
        std::to_string(c.window.x) + "x" + std::to_string(c.window.y) + " match " + std::to_string(c.match);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << what;
    ExpectRect(WorldRect(root), Rect(0, 0, c.canvas.x, c.canvas.y), what);
    // The canvas fills the window exactly: its far corner maps to the window's corner.
    const Vector2 far = canvas->space().ToPixel({c.canvas.x, 0});
    EXPECT_NEAR(far.x, c.window.x, 0.05f) << what;
    EXPECT_NEAR(far.y, c.window.y, 0.05f) << what;
  }
}

TEST(UiLayoutTest, AnchorsPivotsAndSizesGiveWorldRects) {
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect world;  // in a canvas of the reference resolution, 1920 × 1080, y up
  };
  const Case cases[] = {
      {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {860, 490, 200, 100}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {40, -24}, {300, 80}, {40, 976, 300, 80}},
      {"bottom-right, pivot at its corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}, {1810, 10, 100, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {10, -5}, {-40, -30}, {30, 10, 1880, 1050}},
      {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}, {0, 960, 1920, 120}},
      {"pivot off centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0, 0}, {400, 200}, {860, 390, 400, 200}},
  };
  Scene scene;
  GameObject* root = UiFactory::CreateCanvas("Canvas");
  root->GetComponent<Canvas>()->ApplyScreenSize(kReferenceResolution);
  for (const Case& c : cases) {
    GameObject* o = GameObject::Create("Box", root);
    UiFactory::Place(o, c.anchorMin, c.anchorMax, c.anchoredPosition, c.sizeDelta, c.pivot);
    ExpectRect(WorldRect(o), c.world, c.what);
  }
}

TEST(UiLayoutTest, EdgeAnchoredContentFollowsTheCanvasSize) {
  // A bar anchored to the right edge stays at the right edge of a wider canvas.
  struct Case {
    Vector2 window;
    float match;
    float barX;
  };
  for (const Case& c : {Case{{1920, 1080}, 0, 1820}, Case{{2400, 1080}, 1, 2300}, Case{{1920, 1200}, 0, 1820}}) {
    Scene scene;
    GameObject* root = UiFactory::CreateCanvas("Canvas");
    root->GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
    GameObject* bar = GameObject::Create("Bar", root);
    UiFactory::Place(bar, {1, 0}, {1, 1}, {0, 0}, {100, 0}, {1, 0.5f});
    root->GetComponent<Canvas>()->ApplyScreenSize(c.window);
    EXPECT_NEAR(WorldRect(bar).x, c.barX, 0.01f) << c.window.x << "x" << c.window.y;
  }
}

using UiLayoutGroupTest = test::UiTest;

TEST_F(UiLayoutGroupTest, HorizontalGroupPlacesChildrenWithPaddingSpacingAndAlignment) {
  GameObject* row = UiFactory::CreateObject("Row", canvas);
  UiFactory::PlaceTopLeft(row, {100, 100}, {500, 100});
  auto* group = row->AddComponent<HorizontalLayoutGroup>();
  group->padding = {10, 10, 5, 5};
  group->spacing = 20;
  group->childAlignment = TextAnchor::MiddleRight;
  std::vector<GameObject*> kids;
  for (float w : {50.0f, 80.0f, 30.0f}) {
    GameObject* k = UiFactory::CreateObject("Kid", row);
    k->transform().SetSizeDelta({w, 40});
    kids.push_back(k);
  }
  h.ui().UpdateLayout();
  // 50 + 80 + 30 + 2·20 = 200 wide, flush right inside the padding: starts at 100 + 500 − 10 − 200.
  // Canvas y of the row's top: 1080 − 100; middle of the 90-high inner box: 980 − 5 − 45.
  const float xs[] = {390, 460, 560};
  for (size_t i = 0; i < kids.size(); ++i) {
    const Rect r = WorldRect(kids[i]);
    EXPECT_NEAR(r.x, xs[i], 0.01f) << i;
    EXPECT_NEAR(r.center().y, 930, 0.01f) << i;
  }
  // Switching a child off closes the gap at the next rebuild, found without being told.
  kids[1]->SetActive(false);
  h.ui().UpdateLayout();
  EXPECT_NEAR(WorldRect(kids[0]).x, 490, 0.01f);
  EXPECT_NEAR(WorldRect(kids[2]).x, 560, 0.01f);
}

// A group told to lay children out by their scale gives each the room it is drawn in, whatever
// its pivot; its own preferred size follows. Without the switch the scale is ignored.
TEST_F(UiLayoutGroupTest, AHorizontalGroupCanLayChildrenOutByTheirScale) {
  for (bool byScale : {true, false}) {
    GameObject* row = UiFactory::CreateObject("Row", canvas);
    UiFactory::PlaceTopLeft(row, {100, 100}, {1000, 400});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    group->childScaleWidth = byScale;
    group->childScaleHeight = byScale;
    std::vector<GameObject*> kids;
    for (float scale : {1.0f, 0.5f, 0.5f}) {
      GameObject* k = UiFactory::CreateObject("Kid", row);
      k->transform().SetSizeDelta({200, 300});
      k->transform().SetPivot({0.5f, 1});  // shrinks towards its top edge
      k->transform().SetLocalScale({scale, scale, 1});
      kids.push_back(k);
    }
    h.ui().UpdateLayout();
    const float xs[] = {100, byScale ? 310.0f : 360.0f, byScale ? 420.0f : 570.0f};
    for (size_t i = 0; i < kids.size(); ++i) {
      const Rect r = WorldRect(kids[i]);
      EXPECT_NEAR(r.x, xs[i], 0.01f) << i << (byScale ? " by scale" : " by size");
      EXPECT_NEAR(r.yMax(), 980, 0.01f) << i << ": every top edge at the row's top";
      EXPECT_NEAR(r.width, 200 * kids[i]->transform().localScale().x, 0.01f);
    }
    EXPECT_NEAR(group->PreferredLayoutSize(0).x, byScale ? 200 + 100 + 100 + 20 : 620, 0.01f);
    EXPECT_NEAR(group->PreferredLayoutSize(0).y, 300, 0.01f);
    Object::DestroyImmediate(row);
  }
}

// With the children's scale counted, a shrunk child takes up its drawn size, in the row and in
// the size a fitter gives the row; without it, its own size.
TEST_F(UiLayoutGroupTest, HorizontalGroupCanCountTheChildrensScale) {
  for (const bool counted : {true, false}) {
    SCOPED_TRACE(counted);
    GameObject* row = UiFactory::CreateObject("Row", canvas);
    UiFactory::PlaceTopLeft(row, {100, 100}, {10, 100});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    group->childAlignment = TextAnchor::MiddleLeft;
    group->childScaleWidth = group->childScaleHeight = counted;
    row->AddComponent<ContentSizeFitter>()->horizontalFit = FitMode::PreferredSize;
    GameObject* big = UiFactory::CreateObject("Big", row);
    big->transform().SetSizeDelta({100, 100});
    GameObject* small = UiFactory::CreateObject("Small", row);
    small->transform().SetSizeDelta({100, 100});
    small->transform().SetLocalScale({0.25f, 0.25f, 1});
    GameObject* last = UiFactory::CreateObject("Last", row);
    last->transform().SetSizeDelta({40, 40});
    h.ui().UpdateLayout();
    const float smallTakes = counted ? 25 : 100;
    EXPECT_NEAR(row->transform().rect().width, 100 + smallTakes + 40 + 2 * 10, 0.01f);
    const Rect r = WorldRect(row);
    ExpectRect(WorldRect(small), Rect(r.x + 110 + (counted ? 0 : 37.5f), r.center().y - 12.5f, 25, 25), "shrunk");
    EXPECT_EQ(small->transform().rect().size(), Vector2(100, 100)) << "its own size is kept";
    EXPECT_NEAR(WorldRect(last).x, r.x + 110 + smallTakes + 10, 0.01f);
    Object::DestroyImmediate(row);
  }
}

TEST_F(UiLayoutGroupTest, VerticalGroupControlsAndExpandsChildren) {
  GameObject* column = UiFactory::CreateObject("Column", canvas);
  UiFactory::PlaceTopLeft(column, {0, 0}, {300, 400});
  auto* group = column->AddComponent<VerticalLayoutGroup>();
  group->spacing = 10;
  group->childControlWidth = true;
  group->childForceExpandWidth = true;
  group->childControlHeight = true;
  GameObject* a = UiFactory::CreateObject("A", column);
  a->AddComponent<LayoutElement>()->preferredHeight = 100;
  GameObject* b = UiFactory::CreateObject("B", column);
  b->AddComponent<LayoutElement>()->preferredHeight = 50;
  GameObject* ignored = UiFactory::CreateObject("Ignored", column);
  ignored->AddComponent<LayoutElement>()->ignoreLayout = true;
  ignored->transform().SetSizeDelta({7, 7});
  h.ui().UpdateLayout();
  ExpectRect(WorldRect(a), Rect(0, 980, 300, 100), "first, full width");
  ExpectRect(WorldRect(b), Rect(0, 920, 300, 50), "second, below the spacing");
  EXPECT_EQ(ignored->transform().rect().size(), Vector2(7, 7));
}

TEST_F(UiLayoutGroupTest, GridFillsRowsAndFitterGrowsTheContent) {
  GameObject* grid = UiFactory::CreateObject("Grid", canvas);
  UiFactory::PlaceTopLeft(grid, {0, 0}, {400, 10});
  auto* g = grid->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 50};
  g->spacing = {10, 5};
  g->padding = {5, 5, 5, 5};
  g->constraint = GridConstraint::FixedColumnCount;
  g->constraintCount = 3;
  grid->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  std::vector<GameObject*> cells;
  for (int i = 0; i < 7; ++i) cells.push_back(UiFactory::CreateObject("Cell", grid));
  h.ui().UpdateLayout();
  // Three rows: 5 + 3·50 + 2·5 + 5.
  EXPECT_NEAR(grid->transform().rect().height, 170, 0.01f);
  const float top = kReferenceResolution.y;  // the harness's canvas
  ExpectRect(WorldRect(cells[0]), Rect(5, top - 55, 100, 50), "first cell");
  ExpectRect(WorldRect(cells[4]), Rect(115, top - 110, 100, 50), "second row, middle");
  ExpectRect(WorldRect(cells[6]), Rect(5, top - 165, 100, 50), "third row");
  // A new cell is seen at the next rebuild: a fourth row.
  UiFactory::CreateObject("Cell", grid);
  UiFactory::CreateObject("Cell", grid);
  UiFactory::CreateObject("Cell", grid);
  h.ui().UpdateLayout();
  EXPECT_NEAR(grid->transform().rect().height, 225, 0.01f);
}

TEST_F(UiLayoutGroupTest, TextAutoSizesToItsContent) {
  Text* caption = UiFactory::CreateText("Caption", canvas, "Hi", 40);
  UiFactory::PlaceTopLeft(caption->gameObject(), {0, 0}, {300, 10});
  auto* fit = caption->gameObject()->AddComponent<ContentSizeFitter>();
  fit->verticalFit = FitMode::PreferredSize;
  h.ui().UpdateLayout();
  const float oneLine = caption->transform().rect().height;
  EXPECT_GT(oneLine, 40);
  EXPECT_LT(oneLine, 80);
  caption->SetText("A sentence long enough to wrap onto several lines in a box this narrow");
  h.ui().UpdateLayout();
  EXPECT_GT(caption->transform().rect().height, oneLine * 2.5f);
  EXPECT_EQ(caption->transform().rect().width, 300);
  // Fitting both ways: one line, as wide as the text.
  fit->horizontalFit = FitMode::PreferredSize;
  LayoutRebuilder::ForceRebuild(caption->gameObject());
  EXPECT_GT(caption->transform().rect().width, 600);
  EXPECT_NEAR(caption->transform().rect().height, oneLine, 1);
}

}  // namespace
}  // namespace engine

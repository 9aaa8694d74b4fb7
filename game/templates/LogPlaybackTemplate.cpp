/*
 * Builds the log player's screen as a tree of UI objects: a grid area with one card as the pattern
 * for the file lists, then a card with the playback controls. The constants hold the whole layout,
 * and many are derived from one another, so a changed size moves its neighbours. The controls that
 * playback works with are stored in the fields of LogPlaybackControl as they are created, while
 * the list parts carry names defined by LogPlayback. The controls card starts switched off, so the
 * lists are what shows first.
 */
#include "game/templates/LogPlaybackTemplate.h"

#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/log/LogFileSelector.h"
#include "game/log/LogPlayback.h"
#include "game/log/LogPlaybackControl.h"
#include "game/templates/ScreenTemplate.h"

namespace plateful {

using engine::UiFactory;
using engine::Vector2;

namespace {

// Layout at the reference resolution, in layout units. The file lists fill the play area below
// the top bar: four cards in a row, two rows.
constexpr engine::RectOffset kListsArea{TemplateKit::kPlayAreaLeft + 20, 20, TemplateKit::kTopBarHeight + 10, 20};
// Four columns take 4 * 310 + 3 * 16 = 1288 units across, and two rows take 2 * 430 + 20 = 880
// down.
constexpr Vector2 kListCell{310, 430}, kListSpacing{16, 20};
constexpr int kListColumns = 4;
// The caption is stretched between the card's top corners, so the width of -20 means 10 units less
// on either side. It covers 10 to 70 units below the card's top, and kEntriesArea starts at 80; a
// taller caption needs a larger top margin there.
constexpr Vector2 kCaptionAt{0, -10}, kCaptionSize{-20, 60};
constexpr float kCaptionFontSize = 40, kCaptionMinSize = 24;
constexpr engine::RectOffset kEntriesArea{10, 10, 80, 10};
constexpr engine::RectOffset kEntriesPadding{4, 4, 4, 4};
constexpr float kEntryHeight = 120, kEntryFontSize = 36, kEntrySpacing = 14;
constexpr engine::RectOffset kEntryLabelMargins{12, 12, 8, 8};
// The controls: a card along the top of the play area, clear of the top bar's buttons. The
// first row: the jump to the previous marker, the slider, the jump to the next one and the
// readout; the second: the speed buttons, stop and result; the third: the last text read aloud.
constexpr float kControlsWidth = 1560 - TemplateKit::kPlayAreaLeft - 20;
// The card's right edge stays at 1560 whatever kPlayAreaLeft is, because the left offset and the
// width cancel out. The height is the sum of the three lines and their gaps: 30 + 110 + 20 + 110 +
// 6 + 40 + 30 = 346. It is written as a plain number, so it has to be changed by hand along with
// any of them.
constexpr Vector2 kControlsAt{TemplateKit::kPlayAreaLeft + 20, -12}, kControlsSize{kControlsWidth, 346};
constexpr float kInset = 30, kRowSpacing = 10;
constexpr Vector2 kButtonSize{110, 110}, kResultButtonSize{140, 110};
constexpr Vector2 kPrevAt{kInset, -kInset};
constexpr Vector2 kTimeAt{-kInset, -kInset}, kTimeSize{200, 110};
constexpr float kTimeFontSize = 46;
// Measured from the card's right edge: 30 inset, 200 readout and 10 spacing put the button's right
// side 240 units in.
constexpr Vector2 kNextAt{-(kInset + kTimeSize.x + kRowSpacing), -kInset};
// Starts at 30 + 110 + 10 = 150, just after the previous-marker button. The extra 5 down centres
// the 100 high slider on the 110 high buttons.
constexpr Vector2 kSliderAt{kInset + kButtonSize.x + kRowSpacing, -kInset - 5};
// What the row leaves over: the card's width less 60 for insets, 220 for two buttons, 200 for the
// readout and 40 for gaps. With the start at 150 the slider ends 370 from the card's right edge,
// and the next-marker button begins 350 from it, which leaves a gap of 20.
constexpr Vector2 kSliderSize{
    kControlsWidth - 2 * kInset - 2 * kButtonSize.x - kTimeSize.x - 3 * kRowSpacing - kRowSpacing, 100};
constexpr float kMarkerWidth = 6;
constexpr Vector2 kRowAt{kInset, -(kInset + kButtonSize.y + 20)}, kRowSize{kControlsWidth - 2 * kInset, 110};
constexpr float kButtonFontSize = 30, kButtonMinFontSize = 20;
// A third line under the buttons: the text the replay read aloud last.
constexpr Vector2 kSpokenAt{kInset, kRowAt.y - kRowSize.y - 6}, kSpokenSize{kControlsWidth - 2 * kInset, 40};
constexpr float kSpokenFontSize = 30;
constexpr float kControlsAlpha = 0.92f;

// Makes a panel button whose size is given twice: as its own size, for buttons placed by hand, and
// as a preferred size, for those in a layout group. The caption shrinks from 30 down to 20 to fit,
// so a longer word does not need a wider button.
engine::Button* TextButton(const std::string& name, engine::GameObject* parent, const std::string& caption,
                           Vector2 size, engine::Color color, const InterfaceArt::Palette& p) {
  engine::Button* button = UiFactory::CreateButton(name, parent, caption, InterfaceArt::Panel(), color);
  button->gameObject()->transform().SetSizeDelta(size);
  auto* layout = button->gameObject()->AddComponent<engine::LayoutElement>();
  layout->preferredWidth = size.x;
  layout->preferredHeight = size.y;
  // The lookup includes inactive children, and a button without a label is left as it is.
  if (auto* text = button->gameObject()->GetComponentInChildren<engine::Text>(true)) {
    text->fontSize = kButtonFontSize;
    text->bestFit = true;
    text->minSize = kButtonMinFontSize;
    text->bold = true;
    text->SetColor(p.inkOnButton);
  }
  return button;
}

// Creates the empty grid and, beside it, the card that serves as the pattern for each list.
void BuildFileLists(engine::GameObject* screen, const InterfaceArt::Palette& p) {
  engine::GameObject* lists = UiFactory::CreateObject(std::string(LogPlayback::fileSelectorsName), screen);
  TemplateKit::Stretch(lists, kListsArea);
  auto* grid = lists->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = kListCell;
  grid->spacing = kListSpacing;
  grid->constraint = engine::GridConstraint::FixedColumnCount;
  grid->constraintCount = kListColumns;

  // A child of the screen, not of the grid, so it does not take up a cell. That is why it gets the
  // cell's size by hand below.
  engine::Image* card =
      UiFactory::CreateImage(std::string(LogPlayback::fileSelectorTemplateName), screen, engine::Color(1, 1, 1, 0.85f));
  card->sprite = InterfaceArt::Panel();
  card->type = engine::ImageType::Sliced;
  card->gameObject()->transform().SetSizeDelta(kListCell);
  card->gameObject()->AddComponent<LogFileSelector>();
  engine::Text* caption = TemplateKit::Label("Caption", card->gameObject(), "", kCaptionFontSize, p.ink, true);
  caption->alignment = engine::TextAlign::Center;
  caption->bestFit = true;
  caption->minSize = kCaptionMinSize;
  // Kept on one line: a long caption gets smaller, down to kCaptionMinSize, instead of breaking
  // into a second line.
  caption->wrap = false;
  UiFactory::Place(caption->gameObject(), {0, 1}, {1, 1}, kCaptionAt, kCaptionSize, {0.5f, 1});

  engine::ScrollRect* entries = TemplateKit::TextScroll("Entries", card->gameObject(), kEntriesPadding);
  TemplateKit::Stretch(entries->gameObject(), kEntriesArea);
  if (auto* column = entries->content->GetComponent<engine::VerticalLayoutGroup>()) column->spacing = kEntrySpacing;
  // The single entry of the pattern card, with an empty label. Its height comes from the layout
  // element, since the scroll content stacks its children in a column.
  engine::Button* entry = UiFactory::CreateButton("Entry", entries->content.get(), "", InterfaceArt::Panel(), p.button);
  entry->gameObject()->AddComponent<engine::LayoutElement>()->preferredHeight = kEntryHeight;
  if (auto* label = entry->gameObject()->GetComponentInChildren<engine::Text>(true)) {
    label->fontSize = kEntryFontSize;
    label->bold = true;
    label->SetColor(p.inkOnButton);
    label->alignment = engine::TextAlign::Center;
    label->verticalAlignment = engine::VerticalAlign::Middle;
    TemplateKit::Stretch(label->gameObject(), kEntryLabelMargins);
  }
}

// Builds the controls card row by row and fills in the fields of its LogPlaybackControl on the
// way. Items on the left are anchored to the card's top-left corner, the next-marker button and
// the readout to its top-right corner, so their offsets are negative in x.
void BuildControls(engine::GameObject* screen, const InterfaceArt::Palette& p) {
  engine::Image* card = UiFactory::CreateImage("LogPlaybackControl", screen, engine::Color(1, 1, 1, kControlsAlpha));
  card->sprite = InterfaceArt::Panel();
  card->type = engine::ImageType::Sliced;
  engine::GameObject* controls = card->gameObject();
  UiFactory::Place(controls, {0, 1}, {0, 1}, kControlsAt, kControlsSize, {0, 1});
  auto* control = controls->AddComponent<LogPlaybackControl>();

  // buttonLocked only gives the colour here; nothing in this function disables the button.
  control->btnPrev = TextButton("Prev", controls, "|<", kButtonSize, p.buttonLocked, p);
  UiFactory::Place(control->btnPrev->gameObject(), {0, 1}, {0, 1}, kPrevAt, kButtonSize, {0, 1});
  engine::Slider* slider =
      UiFactory::CreateSlider("TimeSlider", controls, engine::SliderDirection::LeftToRight, InterfaceArt::Panel());
  UiFactory::Place(slider->gameObject(), {0, 1}, {0, 1}, kSliderAt, kSliderSize, {0, 1});
  if (engine::GameObject* handle = slider->handleRect.get()) handle->transform().SetSizeDelta({80, 20});
  if (engine::GameObject* fill = slider->fillRect.get()) {
    if (auto* image = fill->GetComponent<engine::Image>()) image->SetColor(p.accent);
  }
  // The marks sit on the track, under the handle.
  engine::GameObject* markers = UiFactory::CreateObject("Markers", slider->gameObject());
  TemplateKit::Stretch(markers, engine::RectOffset{24, 24, 0, 0});
  // A new object is added as the last child and would be drawn over the handle. Index 2 relies on
  // the order in which CreateSlider adds the slider's own children, so check it if that order
  // changes.
  markers->SetSiblingIndex(2);
  engine::Image* mark = UiFactory::CreateImage("MarkerTemplate", markers, p.ink);
  // Lets a touch on a mark go through to the slider underneath.
  mark->raycastTarget = false;
  // Anchored along the left edge from bottom to top, so the height of 0 means the full height of
  // the strip and only the width is fixed.
  UiFactory::Place(mark->gameObject(), {0, 0}, {0, 1}, {0, 0}, {kMarkerWidth, 0});
  mark->gameObject()->SetActive(false);
  control->markers = markers;
  control->btnNext = TextButton("Next", controls, ">|", kButtonSize, p.buttonLocked, p);
  UiFactory::Place(control->btnNext->gameObject(), {1, 1}, {1, 1}, kNextAt, kButtonSize, {1, 1});

  engine::Text* time = TemplateKit::Label("TextTime", controls, "0.00 s", kTimeFontSize, p.ink, true);
  time->alignment = engine::TextAlign::Right;
  time->verticalAlignment = engine::VerticalAlign::Middle;
  // The readout stays on one line and right-aligned, so its right end does not move as the number
  // grows.
  time->wrap = false;
  UiFactory::Place(time->gameObject(), {1, 1}, {1, 1}, kTimeAt, kTimeSize, {1, 1});
  control->textTime = time;

  engine::GameObject* row = UiFactory::CreateObject("ButtonRow", controls);
  UiFactory::Place(row, {0, 1}, {0, 1}, kRowAt, kRowSize, {0, 1});
  auto* rowLayout = row->AddComponent<engine::HorizontalLayoutGroup>();
  rowLayout->spacing = kRowSpacing;
  rowLayout->childAlignment = engine::TextAnchor::MiddleLeft;
  engine::GameObject* panel = UiFactory::CreateObject("PlaybackButtonPanel", row);
  auto* panelLayout = panel->AddComponent<engine::HorizontalLayoutGroup>();
  panelLayout->spacing = kRowSpacing;
  // Room for five buttons with four gaps, 5 * 110 + 4 * 10 = 590, though only Play is put in here.
  // The preferred width keeps that room in the row, so Stop begins at 600 and the row needs 590 +
  // 10 + 110 + 10 + 140 = 860 units in all.
  const float panelWidth = 5 * kButtonSize.x + 4 * kRowSpacing;
  panel->transform().SetSizeDelta({panelWidth, kButtonSize.y});
  auto* panelSize = panel->AddComponent<engine::LayoutElement>();
  panelSize->preferredWidth = panelWidth;
  panelSize->preferredHeight = kButtonSize.y;
  // Unlike the other buttons, Play is not stored in a field of the control; it is known only by
  // its name and its place in the panel.
  TextButton("Play", panel, "Play", kButtonSize, p.button, p);
  control->btnStop = TextButton("Stop", row, "Stop", kButtonSize, p.buttonLocked, p);
  control->btnResult = TextButton("Result", row, "Result", kResultButtonSize, p.accent, p);
  // Under the buttons: what the replay reads aloud.
  engine::Text* spoken = TemplateKit::Label("TextSpoken", controls, "", kSpokenFontSize, p.ink, false);
  spoken->verticalAlignment = engine::VerticalAlign::Middle;
  spoken->wrap = false;
  spoken->bestFit = true;
  spoken->minSize = kButtonMinFontSize;
  spoken->raycastTarget = false;
  UiFactory::Place(spoken->gameObject(), {0, 1}, {0, 1}, kSpokenAt, kSpokenSize, {0, 1});
  control->textSpoken = spoken;
  // Switched off last, once the whole card is built, so its children keep their own active state
  // and appear together with it.
  controls->SetActive(false);
}

}  // namespace

// The controls are built after the lists because later children are drawn on top, and the card
// lies along the top of the same play area.
std::unique_ptr<engine::GameObject> LogPlaybackTemplate::Build(const TemplateContext& ctx) {
  ScreenTemplate<LogPlayback> t(ctx);
  const InterfaceArt::Palette& p = ctx.palette();
  BuildFileLists(t.root(), p);
  BuildControls(t.root(), p);
  return t.Finish();
}

}  // namespace plateful

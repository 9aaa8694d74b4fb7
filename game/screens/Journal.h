#pragma once
// The reading screen the top bar's journal button opens, also above a running mini-game: a
// table of contents (an introduction and one chapter per mini-game but NameTheFood) and the
// selected chapter's text, headed by its title ("ChapterTitle"), in a scroll view with up and
// down buttons and fading edges; each entry's speaker button (shown while the voice is on) opens
// its chapter and reads it aloud. The food groups' names in the text take their groups' colours,
// and pictures, as on the food sorter's shelves. The journal keeps the speech bubble closed: it
// would cover the table of contents. Opened
// above a mini-game it selects that game's chapter. Every chapter choice, scroll movement and
// change of the scroll buttons is logged and replayed; each reading is a task and is counted in
// the journal statistics.
//
// "scroll" records carry the vertical position written with a decimal point whatever the
// process's locale, and are read back the same way, so a log replays alike on every device.

#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/screens/JournalItem.h"
#include "game/screens/ScreenBase.h"
#include "game/widgets/AudioControl.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class Text;
}  // namespace engine

namespace plateful {

class Journal : public ScreenBase {
  PLATEFUL_COMPONENT(Journal, ScreenBase)

  static constexpr std::string_view evtSetItem = "setItem";
  static constexpr std::string_view evtSetCompActive = "setCompActive";
  static constexpr std::string_view evtSetCompInactive = "setCompInactive";
  static constexpr std::string_view evtScroll = "scroll";
  // The row of the food groups' pictures, shown above the chapter of the game that sorts by them.
  static constexpr std::string_view groupCuesName = "GroupCues";
  static constexpr std::string_view groupCuesChapter = "FoodSorter";

  engine::Ref<engine::Text> text;
  engine::Ref<engine::Text> chapterTitle;
  engine::Ref<engine::ScrollRect> scroll;
  engine::Ref<engine::Button> btnUp;
  engine::Ref<engine::Button> btnDn;
  engine::Ref<engine::GameObject> fadeTop;
  engine::Ref<engine::GameObject> fadeBottom;
  AudioControl::Clip sfxClose, sfxOpen, sfxSelectChapter;
  // The dots of the selected and the other chapters.
  engine::Sprite imgChapterActive, imgChapterInactive;
  float buttonScrollForce = 1;
  float prevLoggedScrollPos = -1;

  // Every entry below the journal, switched-off ones included, in entry order.
  std::vector<JournalItem*> items() const;
  // The entry being read; nullptr before the start step.
  JournalItem* currentItem() const { return current_.get(); }

  // The position as the log writes it: shortest text with a decimal point ("0.25").
  static std::string FormatScrollPos(float y);
  // The logged text back to a position; 0 for a text that is no number.
  static float ParseScrollPos(std::string_view text);

  ScreenStats& screenStats() override;
  // The bubble stays closed over the journal (see above).
  void ShowStartSpeechBubble() override;
  // `text` with each bold food-group name of the language table in its group's colour.
  static std::string ColourGroupNames(std::string text);
  void SetGraphicAlternative(GraphicAlternative alt) override;
  // Template building step: one entry per chapter from the entry template in the table.
  void Rebuild() override;
  // Called by the top bar's close button and the back key: ends the reading task, plays the
  // closing sound and gives the top bar its journal button back, then closes.
  void Close() override;
  bool HandlePlaybackEvent(const LogEventBase& logEvent) override;
  // Called by the log player before the first record: from then on the records drive the
  // widgets and the frame step leaves them alone.
  void PreparePlayback() override {
    Super::PreparePlayback();
    playback_ = true;
  }

  void VisitRefs(engine::RefVisitor& v) {
    v(text);
    v(chapterTitle);
    v(scroll);
    v(btnUp);
    v(btnDn);
    v(fadeTop);
    v(fadeBottom);
    v(current_);
  }

 protected:
  // Once: the base start, then the parts its template did not set (by name), entry buttons,
  // scroll buttons, the chapter to show.
  void Start() override;
  // Every frame: the base (active time), then the scroll buttons, fades and "scroll" records.
  void Update() override;

 private:
  engine::GameObject* toc() const;
  // The row of group pictures: shown for groupCuesChapter, with the art set's pictures.
  void ShowGroupCues(const JournalItem* item);
  void AddItem(std::string_view screenType, const JournalItem* tmpl);
  void SetItem(JournalItem* item);
  // Switches `comp`; on a change logs "setCompActive"/"setCompInactive" (its name), then "scroll".
  void SetActiveAndLog(engine::GameObject* comp, bool active);
  void LogScroll(float y);
  float ScrollY() const;

  engine::Ref<JournalItem> current_;
  bool playback_ = false;
};

}  // namespace plateful

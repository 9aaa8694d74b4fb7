/*
 * Runs the journal: a table of chapter entries and a scrolling text for the chosen one. Rebuild
 * clones the entries from a template, Start wires the buttons and picks the first chapter, and
 * SetItem is the one way to change chapter, for taps and playback alike. Update shows or hides the
 * scroll buttons and fades and logs what changed. HandlePlaybackEvent applies those logged events
 * again, so event names, object names and the number format must stay the same on both sides.
 */
#include "game/screens/Journal.h"

#include <charconv>
#include <cmath>

#include "engine/io/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFit.h"
#include "game/core/GameControl.h"
#include "game/core/Utils.h"
#include "game/food/FoodDatabase.h"
#include "game/food/FoodGroupCue.h"
#include "game/localization/Language.h"
#include "game/screens/JournalItem.h"
#include "game/screens/ScreenStack.h"
#include "game/screens/TopCanvas.h"
#include "game/state/JournalStats.h"
#include "game/widgets/LumoScroll.h"
#include "game/widgets/SpeechBubble.h"

namespace plateful {

// Writes the shortest text that reads back as the same float, whatever the locale, so 0.5 becomes
// "0.5". ParseScrollPos is its counterpart during playback.
std::string Journal::FormatScrollPos(float y) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, y);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

float Journal::ParseScrollPos(std::string_view text) {
  float value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a finite number: "0.5x" stops before the end, and "inf" parses but is
  // refused here.
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) {
    engine::Debug::Log("Journal: scroll position '" + std::string(text) + "' is no number; 0 taken");
    return 0;
  }
  return value;
}

ScreenStats& Journal::screenStats() { return JournalStats::instance(); }

void Journal::ShowStartSpeechBubble() { SpeechBubble::Hide(); }

// Colours only group names that stand in bold tags, exactly as the current language spells them; a
// name in plain text stays as it is.
std::string Journal::ColourGroupNames(std::string text) {
  const Language& lang = GameControl::language();
  for (FoodGroup group : FoodDatabase::GetProperFoodGroups()) {
    const std::string bold = "<b>" + lang.GetFoodGroupName(FoodGroupMemberName(group)) + "</b>";
    const std::string coloured =
        "<color=" + FoodGroupCue::Hex(FoodGroupCue::TextColorOf(group)) + ">" + bold + "</color>";
    // The replacement contains the bold name itself, so the search resumes behind it. Starting
    // again at the same position would find the name just wrapped and never end.
    for (std::size_t at = text.find(bold); at != std::string::npos; at = text.find(bold, at + coloured.size())) {
      text.replace(at, bold.size(), coloured);
    }
  }
  return text;
}

std::vector<JournalItem*> Journal::items() const { return GetComponentsInChildren<JournalItem>(true); }

engine::GameObject* Journal::toc() const { return gameObject()->Find("TableOfContents"); }

void Journal::SetGraphicAlternative(GraphicAlternative alt) {
  Super::SetGraphicAlternative(alt);
  for (JournalItem* item : items()) {
    if (engine::Image* dot = item->dot.get()) dot->sprite = imgChapterInactive;
  }
  // The cue pictures depend on the art set, so those of the open chapter are chosen again.
  ShowGroupCues(current_.get());
}

void Journal::Rebuild() {
  Super::Rebuild();
  engine::GameObject* table = toc();
  if (!table || table->childCount() == 0 || !table->GetChild(0)->GetComponent<JournalItem>()) {
    engine::Debug::LogError("Journal: no entry template in 'TableOfContents'");
    return;
  }
  engine::GameObject* tmplObject = table->GetChild(0);
  // The template is moved out of the table first, because the loop below destroys everything left
  // in it. It must live until the last AddItem has cloned it. On a later Rebuild the first
  // existing entry serves as the template.
  tmplObject->SetParent(gameObject(), false);
  while (table->childCount() > 0) DestroyImmediate(table->GetChild(table->childCount() - 1));
  const auto* tmpl = tmplObject->GetComponent<JournalItem>();
  AddItem(TypeName(), tmpl);
  for (const std::string& type : GameControl::orderedMiniGameTypeNames()) {
    if (type != "NameTheFood") AddItem(type, tmpl);
  }
  DestroyImmediate(tmplObject);
  if (auto* header = Utils::GetChildComponentByName<engine::Text>(this, "HeaderCaption", true)) {
    header->SetText(GameControl::language().GetScreenTexts(TypeName()).prettyName);
  }
}

// Sets the clone's texts, dot, related game and name afresh, because the template may be an
// earlier entry that still holds its own.
void Journal::AddItem(std::string_view screenType, const JournalItem* tmpl) {
  engine::GameObject* clone = Instantiate(tmpl->gameObject(), toc());
  auto* item = clone->GetComponent<JournalItem>();
  const ScreenTexts texts = GameControl::language().GetScreenTexts(screenType);
  item->InitComponents();
  if (engine::Image* dot = item->dot.get()) dot->sprite = imgChapterInactive;
  if (engine::Text* caption = item->caption()) caption->SetText(texts.journalChapterName);
  item->textStr = texts.journalChapterText;
  if (screenType == TypeName()) {
    // The journal's own chapter belongs to no game; SetItem counts it under an empty name.
    item->relatedMiniGameTypeName.reset();
  } else {
    item->relatedMiniGameTypeName = std::string(screenType);
  }
  // The object's name doubles as the chapter's title: the log records it, playback looks the
  // chapter up by it and the speaker button reads it aloud.
  clone->SetName(texts.journalChapterName);
}

void Journal::Start() {
  Super::Start();
  // A template only needs its entries, so it gets no click actions and opens no chapter.
  if (isPrefabish()) return;
  // The parts its template did not set, by name.
  if (!text) text = Utils::GetChildComponentByName<engine::Text>(this, "Text");
  if (!chapterTitle) chapterTitle = Utils::GetChildComponentByName<engine::Text>(this, "ChapterTitle");
  if (!scroll) scroll = GetComponentInChildren<engine::ScrollRect>(true);
  if (!fadeTop) fadeTop = gameObject()->FindDescendant("FadeTop");
  if (!fadeBottom) fadeBottom = gameObject()->FindDescendant("FadeBottom");
  if (!btnUp) btnUp = Utils::GetChildComponentByName<engine::Button>(this, "ButtonUp");
  if (!btnDn) btnDn = Utils::GetChildComponentByName<engine::Button>(this, "ButtonDown");
  // The chapter names side by side in one size: the template's, or the largest at which the
  // longest fits.
  std::vector<engine::Text*> captions;
  for (JournalItem* item : items()) {
    if (engine::Text* caption = item->caption()) captions.push_back(caption);
  }
  if (!captions.empty()) engine::TextFit::ToOneSize(captions, captions.front()->fontSize);
  for (JournalItem* item : items()) {
    // The click actions hold a reference that is checked at each tap, not a bare pointer to the
    // entry.
    engine::Ref<JournalItem> ref(item);
    Utils::SetButtonClickAction(item->GetComponent<engine::Button>(), [this, ref] {
      SpeechBubble::Hide();
      if (JournalItem* clicked = ref.get()) SetItem(clicked);
    });
    // The speaker opens its chapter and reads it, title first; it is there only with the voice on.
    if (auto* speak = Utils::GetChildComponentByName<engine::Button>(item, "ButtonSpeak", true)) {
      speak->gameObject()->SetActive(AudioControl::voiceEnabled());
      Utils::SetButtonClickAction(speak, [this, ref] {
        JournalItem* clicked = ref.get();
        if (!clicked) return;
        SpeechBubble::Hide();
        // Tapping the speaker of the open chapter only reads it; calling SetItem would jump back
        // to the top and count the chapter again.
        if (clicked != current_.get()) SetItem(clicked);
        AudioControl::Speak(clicked->gameObject()->name() + ". " + clicked->textStr);
      });
    }
  }
  buttonScrollForce = LumoScroll::kButtonScrollForce;
  Utils::SetButtonClickAction(btnUp.get(), [this] {
    // The two buttons push the scroll area with the same force in opposite directions: negative
    // for up, positive for down.
    if (engine::ScrollRect* s = scroll.get()) s->SetVelocity({0, -buttonScrollForce});
  });
  Utils::SetButtonClickAction(btnDn.get(), [this] {
    if (engine::ScrollRect* s = scroll.get()) s->SetVelocity({0, buttonScrollForce});
  });

  // The chapter of the mini-game just below, if it has one; else the first entry.
  JournalItem* chosen = GetComponentInChildren<JournalItem>();
  const std::vector<ScreenBase*> stack = ScreenStack::screens();
  // The screen below is looked up only while the journal itself is on top of the stack; otherwise
  // the second entry from the top need not be the one it was opened from.
  if (stack.size() >= 2 && stack[stack.size() - 1] == this) {
    const std::string below(stack[stack.size() - 2]->TypeName());
    const std::vector<std::string> games = GameControl::orderedMiniGameTypeNames();
    if (std::find(games.begin(), games.end(), below) != games.end()) {
      for (JournalItem* item : items()) {
        if (item->relatedMiniGameTypeName == below) chosen = item;
      }
    }
  }
  if (chosen) SetItem(chosen);
  AudioControl::PlaySfx(sfxOpen);
  TopCanvas::ShowJournalCloseButton(true);
}

// Each chapter is logged as a task of its own, so the previous one is closed before the next
// starts. A null item, which playback passes for an unknown name, is still logged and resets the
// scrolling, but leaves title and text as they are and plays or counts nothing.
void Journal::SetItem(JournalItem* item) {
  if (curTask()) OnTaskDone(true, "");
  OnTaskStart(item ? item->gameObject()->name() : std::string());
  AddLogEvent(evtSetItem, item ? item->gameObject()->name() : std::string());
  current_ = item;
  // The new text first, laid out, so that the position below is one in the new chapter.
  if (engine::Text* t = chapterTitle.get(); t && item) {
    if (engine::Text* caption = item->caption()) t->SetText(caption->text());
  }
  ShowGroupCues(item);
  if (engine::Text* t = text.get(); t && item) {
    t->SetText(ColourGroupNames(item->textStr));
    engine::LayoutRebuilder::ForceRebuild(gameObject());
  }
  if (engine::ScrollRect* s = scroll.get()) {
    // The beginning of the chapter (vertical 1): a child reads from the top.
    s->StopMovement();
    s->SetNormalizedPosition({0, 1});
  }
  // Both buttons start hidden; Update brings back those that have content beyond the visible part,
  // or the logged events do so during playback.
  if (engine::Button* b = btnUp.get()) b->gameObject()->SetActive(false);
  if (engine::Button* b = btnDn.get()) b->gameObject()->SetActive(false);
  if (!item) return;
  AudioControl::PlaySfx(sfxSelectChapter);
  for (JournalItem* other : items()) {
    if (engine::Image* dot = other->dot.get()) dot->sprite = other == item ? imgChapterActive : imgChapterInactive;
  }
  JournalStats::IncreaseChapterExposeCnt(item->relatedMiniGameTypeName.value_or(""));
}

// Shows the row of food group discs in the one chapter it belongs to and hides it in the others.
// Each disc is named after its group and holds a "GroupPicture" child; children that do not fit
// this are skipped.
void Journal::ShowGroupCues(const JournalItem* item) {
  engine::GameObject* cues = gameObject()->FindDescendant(groupCuesName, true);
  if (!cues) return;
  const bool show = item && item->relatedMiniGameTypeName == groupCuesChapter;
  cues->SetActive(show);
  if (!show) return;
  for (int i = 0; i < cues->childCount(); ++i) {
    engine::GameObject* disc = cues->GetChild(i);
    const std::optional<FoodGroup> group = FoodGroupFromName(disc->name());
    engine::GameObject* pictureObject = disc->Find("GroupPicture");
    auto* picture = pictureObject ? pictureObject->GetComponent<engine::Image>() : nullptr;
    if (!group || !picture) continue;
    const std::optional<engine::Sprite> sprite = FoodGroupCue::Picture(*group, graphicAlternative);
    if (sprite) picture->sprite = *sprite;
    // Without a picture in this art set only the image is switched off; the disc itself stays.
    picture->SetEnabled(sprite.has_value());
  }
}

float Journal::ScrollY() const {
  const engine::ScrollRect* s = scroll.get();
  return s ? s->verticalNormalizedPosition() : 0;
}

void Journal::LogScroll(float y) { AddLogEvent(evtScroll, FormatScrollPos(y)); }

void Journal::SetActiveAndLog(engine::GameObject* comp, bool active) {
  // Acts only on a real change, so Update can call it each frame without filling the log.
  if (!comp || comp->activeSelf() == active) return;
  AddLogEvent(active ? evtSetCompActive : evtSetCompInactive, comp->name());
  // The position goes into the log with the change, so playback shows the part at the same point
  // of the text.
  LogScroll(ScrollY());
  comp->SetActive(active);
}

void Journal::Update() {
  Super::Update();
  // During playback the logged events set position and visibility, and working them out here as
  // well would compete with them.
  if (playback_ || isPrefabish()) return;
  engine::ScrollRect* s = scroll.get();
  if (!s) return;
  const LumoScroll::MoreContent more = LumoScroll::MoreContentBeyond(*s);
  const float y = ScrollY();
  engine::GameObject* up = btnUp.get() ? btnUp->gameObject() : nullptr;
  engine::GameObject* down = btnDn.get() ? btnDn->gameObject() : nullptr;
  SetActiveAndLog(down, more.below);
  SetActiveAndLog(up, more.above);
  // Each fade copies the state of its button, so the buttons must be updated first.
  SetActiveAndLog(fadeTop.get(), up && up->activeSelf());
  SetActiveAndLog(fadeBottom.get(), down && down->activeSelf());
  // Small movements add up, since the reference moves only when a position is logged here. From
  // 1.0, steps of 0.04 log nothing at 0.96 and 0.92, then log 0.88.
  if (std::fabs(y - prevLoggedScrollPos) > 0.1f) {
    LogScroll(y);
    prevLoggedScrollPos = y;
  }
}

void Journal::Close() {
  // The open chapter's task must end before the panel closes, as no further SetItem will end it.
  OnTaskDone(true, "");
  AudioControl::StopSpeaking();
  AudioControl::PlaySfx(sfxClose);
  TopCanvas::ShowJournalCloseButton(false);
  Super::Close();
}

bool Journal::HandlePlaybackEvent(const LogEventBase& logEvent) {
  const auto* event = dynamic_cast<const LogEvent*>(&logEvent);
  if (!event) return Super::HandlePlaybackEvent(logEvent);
  if (event->eventName == evtScroll) {
    if (engine::ScrollRect* s = scroll.get()) {
      // Only the vertical position is logged, so the horizontal one is kept.
      s->SetNormalizedPosition({s->horizontalNormalizedPosition(), ParseScrollPos(event->data)});
    }
    return true;
  }
  if (event->eventName == evtSetCompActive || event->eventName == evtSetCompInactive) {
    // The search includes switched-off objects, since a part about to be shown is still off.
    if (engine::GameObject* o = gameObject()->FindDescendant(event->data, true)) {
      o->SetActive(event->eventName == evtSetCompActive);
    }
    return true;
  }
  if (event->eventName == evtSetItem) {
    JournalItem* found = nullptr;
    for (JournalItem* item : items()) {
      if (item->gameObject()->name() == event->data) found = item;
    }
    if (!found) engine::Debug::Log("Journal: no chapter named '" + event->data + "' to replay");
    // Called even when no chapter matched; the null item takes the reduced path through SetItem.
    SetItem(found);
    return true;
  }
  return Super::HandlePlaybackEvent(logEvent);
}

}  // namespace plateful

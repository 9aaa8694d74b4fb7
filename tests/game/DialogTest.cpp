// The modal dialogs: which answer each way of closing reports (OK, Cancel, the back key), the
// input dialog's "nothing" on cancel against "empty" on OK, a message without callback, two
// dialogs open at once, and the game state reset going through the confirmation.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/Utils.h"
#include "game/screens/InputDialog.h"
#include "game/screens/ScrollConfirmDialog.h"
#include "game/state/MiniGameStats.h"
#include "tests/game/PanelsTestSupport.h"

namespace plateful::testing {
namespace {

// A panel without this child gives a text that no dialog shows, so the comparison fails instead of
// following a null pointer.
std::string InfoTextOf(const ModalFullScreenPanel* panel) {
  auto* t = Utils::GetChildComponentByName<engine::Text>(panel, "InfoText", true);
  return t ? t->text() : "<no InfoText>";
}

TEST(DialogTest, ConfirmDialogReportsHowItWasClosed) {
  // "how" is the name of the button to tap, except for "back", which stands for the back key.
  struct Case {
    const char* how;
    bool expected;
  } cases[] = {{"ButtonOk", true}, {"ButtonCancel", false}, {"back", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // A new scene for each case, so the check that no dialog is left open sees only this case's
    // dialog.
    PanelsScene s;
    std::vector<bool> answers;
    ConfirmDialog* d = ConfirmDialog::Show("Sure?", [&](bool ok) { answers.push_back(ok); });
    ASSERT_NE(d, nullptr);
    s.g.h().Step();
    EXPECT_EQ(InfoTextOf(d), "Sure?");
    EXPECT_TRUE(d->btnCancel->gameObject()->activeSelf());
    if (std::string(c.how) == "back") {
      s.g.h().PressBack();
    } else {
      ASSERT_TRUE(s.g.h().Tap(c.how));
    }
    s.g.h().Step();
    // Comparing the whole list checks the number of calls too: a callback that ran twice would
    // fail even with the right answer.
    EXPECT_EQ(answers, std::vector<bool>{c.expected});
    EXPECT_TRUE(ModalFullScreenPanel::instances().empty());
    EXPECT_EQ(s.g.h().Find("ConfirmDialog"), nullptr) << "destroyed on close";
    EXPECT_EQ(s.g.topName(), "StartScreen") << "the back key closed the dialog, not the screen";
  }
}

TEST(DialogTest, WithoutCallbackItIsAMessageWithOnlyOk) {
  PanelsScene s;
  // With no callback there is nobody to tell OK from Cancel, so the dialog hides the second
  // button.
  ScrollConfirmDialog* d = ScrollConfirmDialog::Show("A long text", nullptr);
  ASSERT_NE(d, nullptr);
  s.g.h().Step();
  EXPECT_FALSE(d->btnCancel->gameObject()->activeSelf());
  // The button exists but is inactive, and the harness does not find it, so it cannot be tapped
  // either.
  EXPECT_EQ(s.g.h().Find("ButtonCancel"), nullptr);
  ASSERT_TRUE(s.g.h().Tap("ButtonOk"));
  s.g.h().Step();
  EXPECT_TRUE(ModalFullScreenPanel::instances().empty());
}

// An empty string is an answer and nullopt is none, so a caller can tell a cleared name from a
// cancelled question. The third case types "Ada" and cancels: the typed text must not reach the
// callback.
TEST(DialogTest, InputDialogTellsCancelFromEmptyText) {
  struct Case {
    const char* how;
    const char* typed;
    std::optional<std::string> expected;
  } cases[] = {{"ButtonOk", "", std::string()},
               {"ButtonOk", "Ada", std::string("Ada")},
               {"ButtonCancel", "Ada", std::nullopt},
               {"back", "", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.how) + " '" + c.typed + "'");
    PanelsScene s;
    std::vector<std::optional<std::string>> answers;
    InputDialog* d =
        InputDialog::Show("Your name?", [&](const std::optional<std::string>& t) { answers.push_back(t); });
    ASSERT_NE(d, nullptr);
    s.g.h().Step();
    EXPECT_EQ(InfoTextOf(d), "Your name?");
    EXPECT_EQ(d->inputField->text(), "");
    // The empty cases leave the field untouched, so their OK confirms the initial empty text.
    if (*c.typed) {
      ASSERT_TRUE(s.g.h().Tap("InputField"));
      s.g.h().TypeText(c.typed);
      s.g.h().Step();
      EXPECT_EQ(d->inputField->text(), c.typed);
    }
    if (std::string(c.how) == "back") {
      s.g.h().PressBack();
    } else {
      ASSERT_TRUE(s.g.h().Tap(c.how));
    }
    s.g.h().Step();
    // Must stop here on a wrong count, because answers[0] is read next.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], c.expected);
    EXPECT_TRUE(ModalFullScreenPanel::instances().empty());
  }
}

// Both callbacks write to one list, so its order shows which dialog closed first, and each back
// key may close just one of them.
TEST(DialogTest, BackKeyClosesTheNewestDialogFirst) {
  PanelsScene s;
  std::vector<std::string> closed;
  ConfirmDialog::Show("first", [&](bool ok) { closed.push_back(std::string("confirm ") + (ok ? "ok" : "no")); });
  InputDialog::Show("second", [&](const std::optional<std::string>& t) {
    closed.push_back(t ? "input '" + *t + "'" : "input null");
  });
  s.g.h().Step();
  ASSERT_EQ(ModalFullScreenPanel::instances().size(), 2u);
  s.g.h().PressBack();
  s.g.h().Step();
  EXPECT_EQ(closed, std::vector<std::string>{"input null"});
  ASSERT_EQ(ModalFullScreenPanel::instances().size(), 1u);
  // The remaining dialog has to be the older one, the confirmation.
  EXPECT_TRUE(ModalFullScreenPanel::instances()[0]->IsA("ConfirmDialog"));
  s.g.h().PressBack();
  s.g.h().Step();
  EXPECT_EQ(closed, (std::vector<std::string>{"input null", "confirm no"}));
  EXPECT_EQ(s.g.topName(), "StartScreen");
}

TEST(DialogTest, ResetAsksFirstAndKeepsThePlayerId) {
  PanelsScene s;
  const std::string id = GameState::GetPlayerId();
  ASSERT_FALSE(id.empty());
  // Some progress to lose: 4 stars must survive Cancel and drop to 0 on OK.
  MiniGameStats::Get("FoodSorter").SetStarCnt(4);

  // Only opens the question; the reset itself happens when OK is tapped, which is why the stars
  // are still there after Cancel.
  GameState::Clear();
  s.g.h().Step();
  ASSERT_EQ(ModalFullScreenPanel::instances().size(), 1u);
  EXPECT_EQ(InfoTextOf(ModalFullScreenPanel::instances()[0]), "Do you want to reset all progress?");
  ASSERT_TRUE(s.g.h().Tap("ButtonCancel"));
  s.g.h().Step();
  EXPECT_EQ(MiniGameStats::Get("FoodSorter").StarCnt(), 4) << "cancelled: progress kept";

  GameState::Clear();
  s.g.h().Step();
  ASSERT_TRUE(s.g.h().Tap("ButtonOk"));
  s.g.h().Step();
  EXPECT_EQ(MiniGameStats::Get("FoodSorter").StarCnt(), 0);
  EXPECT_EQ(GameState::GetPlayerId(), id);
  // The reset state has to be on the disk before the file is read back.
  GameState::WaitUntilSaved();
  const engine::Result<std::string> saved = engine::Files::ReadAllText(GameState::filePath());
  ASSERT_TRUE(saved);
  // Searches the raw text for the id, so this does not depend on where in the file it is stored.
  EXPECT_NE(saved.value().find(id), std::string::npos) << "the saved fresh state keeps the id";
}

}  // namespace
}  // namespace plateful::testing

/*
 * Reads the language table from JSON, looks texts up by id and builds the strings that carry
 * values. FromJson checks the three lists of records first, then fills a table whose keys are
 * those named in Describe. Lookups are linear and fall back to the id or to empty texts, so an
 * incomplete table still gives a result. The numeric Format overloads turn their argument into
 * text and pass it to the string_view one, which alone replaces the placeholders.
 * GetInfoScreenText joins table texts with the player id and build data.
 */
#include "game/localization/Language.h"

#include <charconv>
#include <system_error>

#include "engine/io/Debug.h"
#include "engine/io/FieldVisitor.h"
#include "engine/io/Json.h"
#include "engine/io/JsonDocument.h"
#include "game/core/BuildUtils.h"
#include "game/core/GameControl.h"
#include "game/core/Utils.h"
#include "game/state/GameState.h"

namespace plateful {

namespace {

// Serves any list whose entries have id and name. The first match wins, and an unknown id comes
// back as its own display text.
template <class Entry>
std::string NameIn(const std::vector<Entry>& list, std::string_view id) {
  for (const Entry& entry : list) {
    if (entry.id == id) return entry.name;
  }
  return std::string(id);
}

std::string_view Trim(std::string_view s) {
  const std::size_t begin = s.find_first_not_of(" \t\r\n");
  // Text of nothing but blanks has no first character to keep; without this return, substr would
  // throw on npos.
  if (begin == std::string_view::npos) return {};
  const std::size_t end = s.find_last_not_of(" \t\r\n");
  return s.substr(begin, end - begin + 1);
}

// The parts are views into s, so its characters must outlive them. Empty parts are kept: "a,,b"
// gives "a", "" and "b", and empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view s, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = s.find(separator, start);
    parts.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// One credit line: "Role: a, b & c" becomes "<b>Role</b>" and one line per name.
void AppendCreditLine(std::string& out, std::string_view line) {
  const std::vector<std::string_view> parts = Split(line, ':');
  // Only a line with exactly one colon is laid out as a role. One with none or several, such as
  // "Music: a: b", is copied unchanged.
  if (parts.size() == 2) {
    out += "<b>";
    out += Trim(parts[0]);
    out += "</b>\n";
    // An own copy, because the commas are overwritten below and the views from Split must stay
    // valid through the loop.
    std::string names(Trim(parts[1]));
    for (char& c : names) {
      // With one separator left, a single Split is enough: "a, b & c" becomes "a& b & c" and gives
      // a, b and c once trimmed.
      if (c == ',') c = '&';
    }
    for (std::string_view name : Split(names, '&')) {
      out += Trim(name);
      out += '\n';
    }
  } else {
    out += line;
    out += '\n';
  }
  out += '\n';
}

}  // namespace

void Language::Describe(engine::FieldVisitor& v) {
  v.Field("foodGroupNameList", foodGroupNameList);
  v.Field("mcPlateVerdictList", mcPlateVerdictList);
  v.Field("screenTexts", screenTexts);
  v.Field("finalResultExclamations", finalResultExclamations);
  v.Field("finalResultAccuracyFmt", finalResultAccuracyFmt);
  v.Field("resultInfoTryUnlockTc", resultInfoTryUnlockTc);
  v.Field("resultInfoTcUnlocked", resultInfoTcUnlocked);
  v.Field("resultInfoNeed5ToBeatRecord", resultInfoNeed5ToBeatRecord);
  v.Field("resultInfoSecondsFromRecordFmt", resultInfoSecondsFromRecordFmt);
  v.Field("resultInfoRecordBeatenBySecondsFmt", resultInfoRecordBeatenBySecondsFmt);
  v.Field("btnStart", btnStart);
  v.Field("btnNext", btnNext);
  v.Field("btnOk", btnOk);
  v.Field("btnCancel", btnCancel);
  v.Field("btnYes", btnYes);
  v.Field("btnNo", btnNo);
  v.Field("taskSuccess", taskSuccess);
  v.Field("taskFail", taskFail);
  v.Field("masterChefPlateCaptions", masterChefPlateCaptions);
  v.Field("masterChefAllMealsOfDay", masterChefAllMealsOfDay);
  v.Field("activityDayCaptions", activityDayCaptions);
  v.Field("activitySlotCaptions", activitySlotCaptions);
  v.Field("activatePercentOfDailyNeedFmt", activatePercentOfDailyNeedFmt);
  v.Field("activityDurationFmt", activityDurationFmt);
  v.Field("uploadConfirm", uploadConfirm);
  v.Field("uploadBusy", uploadBusy);
  v.Field("uploadFromGameMenuOnly", uploadFromGameMenuOnly);
  v.Field("uploadError", uploadError);
  v.Field("infoPanelPlayerIdFmt", infoPanelPlayerIdFmt);
  v.Field("infoPanelAboutHeader", infoPanelAboutHeader);
  v.Field("infoPanelCreditList", infoPanelCreditList);
  v.Field("infoPanelInfoText", infoPanelInfoText);
  v.Field("trashBinText", trashBinText);
  v.Field("playXMoreTimesToUnlock", playXMoreTimesToUnlock);
  v.Field("lockedGameNeedsNameTheFood", lockedGameNeedsNameTheFood);
  v.Field("lockedGamePlayFirstFmt", lockedGamePlayFirstFmt);
  v.Field("newGameOpenFmt", newGameOpenFmt);
}

engine::Result<Language> Language::FromJson(std::string_view json) {
  using Failed = engine::Result<Language>;
  const engine::JsonDocument doc = engine::JsonDocument::Parse(json);
  if (!doc) return Failed::Error("not JSON: " + doc.error());
  if (!doc.root().isObject()) return Failed::Error("the table is not a JSON object");
  // Checked before the read so that the error names the list at fault.
  for (const char* list : {"foodGroupNameList", "mcPlateVerdictList", "screenTexts"}) {
    const engine::JsonValue* member = doc.root().Member(list);
    if (!member) return Failed::Error(std::string("the table has no \"") + list + "\"");
    if (!member->isArray()) return Failed::Error(std::string("\"") + list + "\" is not a list");
  }
  Language table;
  engine::JsonReadResult read = engine::Json::Read(doc.root(), table);
  if (!read) return Failed::Error(read.error);
  return table;
}

ScreenTexts Language::GetScreenTexts(std::string_view screenId) const {
  for (const ScreenTexts& texts : screenTexts) {
    if (texts.id == screenId) return texts;
  }
  // The result is a copy either way, so changing it leaves the table as it was.
  return ScreenTexts{};
}

std::string Language::GetFoodGroupName(std::string_view foodGroupMemberName) const {
  return NameIn(foodGroupNameList, foodGroupMemberName);
}

std::string Language::GetMCPlateVerdict(std::string_view verdictMemberName) const {
  return NameIn(mcPlateVerdictList, verdictMemberName);
}

std::string Language::Format(std::string_view fmtStr, std::string_view arg) {
  if (fmtStr.find('#') == std::string_view::npos) {
    engine::Debug::LogError("Missing # in " + std::string(fmtStr));
    return "FMT ERROR";
  }
  std::string out;
  out.reserve(fmtStr.size() + arg.size());
  // Only fmtStr is scanned, so a "#" inside arg is copied as it is and never replaced again.
  for (char c : fmtStr) {
    if (c == '#') {
      out += arg;
    } else {
      out += c;
    }
  }
  return out;
}

std::string Language::Format(std::string_view fmtStr, int64_t arg) {
  // The temporary string lives until the call returns, so the view into it stays valid.
  return Format(fmtStr, std::string_view(std::to_string(arg)));
}

std::string Language::Format(std::string_view fmtStr, float arg) {
  // Seven significant digits, the precision a single-precision number holds: 0.6 × 100 shows
  // as 60 and two thirds as 66.66667, where the shortest exact text would show 60.000004.
  char buffer[32];
  // The general format turns to an exponent for large values: 12345678 gives 1.234568e+07.
  // FormatFloat is the one that avoids this.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, arg, std::chars_format::general, 7);
  if (error != std::errc()) return Format(fmtStr, std::string_view("0"));
  return Format(fmtStr, std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

std::string Language::FormatFloat(float val, bool oneDecimalIfBelow100) {
  // The unrounded value decides: 99.96 is below 100 and gets one decimal, yet rounds to 100 and
  // shows as "100". Negative values also count as below 100.
  const int decimals = oneDecimalIfBelow100 && val < 100 ? 1 : 0;
  const float rounded = Utils::RoundToPresicion(val, decimals);
  // Shortest fixed-notation text: no exponent, no trailing zeros, and std::to_chars never
  // consults the locale.
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed);
  if (error != std::errc()) return "0";
  std::string text(buffer, end);
  // A small negative such as -0.04 can round to negative zero, which to_chars writes with its
  // sign.
  if (text == "-0") text = "0";
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  return text;
}

std::string Language::GetInfoScreenText() const {
  std::string out = "<align=center><size=150%>";
  // A table text without "#" puts "FMT ERROR" in this place, and the rest of the panel is still
  // built.
  out += Format(infoPanelPlayerIdFmt, std::string_view(GameState::GetPlayerId()));
  out += "\n\n";
  out += infoPanelAboutHeader;
  out += "</size>\n";
  out += infoPanelInfoText;
  out += "\n\n";
  // An empty credit list still yields one empty line, which adds two line breaks.
  for (std::string_view line : Split(infoPanelCreditList, '\n')) AppendCreditLine(out, line);
  const BuildUtils* build = BuildUtils::instance();
  const GameControl* control = GameControl::instance();
  out += "\nApp version: ";
  // The panel can be built without a BuildUtils or GameControl instance; the configured values
  // then stand in.
  out += build ? build->buildVersion() : BuildUtils::ConfiguredBuildVersion();
  out += ", ";
  out += ToName(control ? control->graphicAlternative : GameControl::ConfiguredGraphicAlternative());
  out += "</align>";
  return out;
}

}  // namespace plateful

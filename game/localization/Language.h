#pragma once
// Every text the game shows, from one language table chosen at build time, and the two text
// rules: "#" placeholders (Format) and numbers with a decimal point whatever the locale
// (FormatFloat). Field order is the table's member order.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Result.h"
#include "engine/io/Serializable.h"
#include "game/localization/FoodGroupName.h"
#include "game/localization/MasterChefVerdictName.h"
#include "game/localization/ScreenTexts.h"

namespace plateful {

class Language final : public engine::Serializable {
 public:
  std::vector<FoodGroupName> foodGroupNameList;
  std::vector<MasterChefVerdictName> mcPlateVerdictList;
  std::vector<ScreenTexts> screenTexts;
  std::vector<std::string> finalResultExclamations;
  std::string finalResultAccuracyFmt;
  std::string resultInfoTryUnlockTc;
  std::string resultInfoTcUnlocked;
  std::string resultInfoNeed5ToBeatRecord;
  std::string resultInfoSecondsFromRecordFmt;
  std::string resultInfoRecordBeatenBySecondsFmt;
  std::string btnStart;
  std::string btnNext;
  std::string btnOk;
  std::string btnCancel;
  std::string btnYes;
  std::string btnNo;
  std::string taskSuccess;
  std::string taskFail;
  std::vector<std::string> masterChefPlateCaptions;
  std::string masterChefAllMealsOfDay;
  std::vector<std::string> activityDayCaptions;
  std::vector<std::string> activitySlotCaptions;
  std::string activatePercentOfDailyNeedFmt;
  std::string activityDurationFmt;
  std::string uploadConfirm;
  std::string uploadBusy;
  std::string uploadFromGameMenuOnly;
  std::string uploadError;
  std::string infoPanelPlayerIdFmt;
  std::string infoPanelAboutHeader;
  std::string infoPanelCreditList;
  std::string infoPanelInfoText;
  std::string trashBinText;
  std::vector<std::string> playXMoreTimesToUnlock;
  // The bubble's answer to a tap on a locked game: before name the food is completed, and
  // after it ("#": the game to play first).
  std::string lockedGameNeedsNameTheFood;
  std::string lockedGamePlayFirstFmt;
  // The bubble's cheer when the menu first shows a newly opened game ("#": its name).
  std::string newGameOpenFmt;

  void Describe(engine::FieldVisitor& v) override;

  // Reads a table. Fails, saying why, when the text is not a JSON object or one of the three
  // list members (foodGroupNameList, mcPlateVerdictList, screenTexts) is missing or not a list.
  static engine::Result<Language> FromJson(std::string_view json);

  // The first entry with this id; all-empty texts (not added to the table) when there is none.
  ScreenTexts GetScreenTexts(std::string_view screenId) const;
  const std::vector<ScreenTexts>& GetAllScreenTexts() const { return screenTexts; }
  // The display name of the food group with this member name ("Carbs"); the member name itself
  // when the table has none.
  std::string GetFoodGroupName(std::string_view foodGroupMemberName) const;
  // The same for a master chef verdict ("None", "Ok", "Low", "High").
  std::string GetMCPlateVerdict(std::string_view verdictMemberName) const;

  // Every "#" in `fmtStr` replaced by `arg`. Without a "#": the error "Missing # in <fmtStr>"
  // in the debug log, and "FMT ERROR".
  static std::string Format(std::string_view fmtStr, std::string_view arg);
  static std::string Format(std::string_view fmtStr, int64_t arg);
  static std::string Format(std::string_view fmtStr, int arg) { return Format(fmtStr, int64_t{arg}); }
  static std::string Format(std::string_view fmtStr, float arg);
  // `val` rounded (ties to even) to one decimal when oneDecimalIfBelow100 and val < 100, else
  // to a whole number; plain decimal notation, no trailing zeros, always a point: 12.2, 100, 7.
  static std::string FormatFloat(float val, bool oneDecimalIfBelow100);

  // The info panel's rich text: player id (made and saved if there is none yet), about header,
  // info text, the credit lines laid out by "Role: name, name & name", and the app version.
  std::string GetInfoScreenText() const;
};

}  // namespace plateful

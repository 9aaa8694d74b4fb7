#pragma once
// One file list of the log player: a caption (the screen type's name) and one button per log
// file of that type, newest first, labelled with the UTC time the log began (its file name is
// that time in milliseconds). Tapping an entry loads its log into the player among the list's
// ancestors.
//
// Parts: a child "Caption" with a text; the first button below the list is the entries'
// template (hidden once the list is filled).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace plateful {

class LogFileSelector : public engine::Component {
  PLATEFUL_COMPONENT(LogFileSelector, engine::Component)

  std::string minigameTypeName;

  // A copy of `tmpl`'s object beside it, for the screen type `minigameTypeName`: named like it
  // and captioned with it.
  static LogFileSelector* Create(const LogFileSelector& tmpl, std::string_view minigameTypeName);
  // "yyyy-MM-dd HH:mm:ss" (UTC) of the log file's name read as milliseconds since 1970; a name
  // that is no number counts as 0.
  static std::string LabelFor(std::string_view file);

  // Fills the list from the "*.log" files in `logDir`, newest first; a missing folder gives an
  // empty list. Entries made by an earlier call are replaced.
  void Init(const std::string& logDir);
  // The files of the entries, in list order.
  const std::vector<std::string>& files() const { return files_; }

 private:
  std::vector<std::string> files_;
};

}  // namespace plateful

#pragma once
// "Screens/LogPlayback": the log player. The play area right of the mascot holds the file lists
// (one card per screen type, four in a row, each a caption over a scrolling column of entries,
// filled by the player's building step from "LogFileSelectorTemplate"); the playback controls,
// switched off, are a card along the top of the play area: the time slider with its markers and
// the readout, and below them the marker jumps, the speed buttons, stop and result — every one
// big enough for a finger.

#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/templates/TemplateKit.h"

namespace plateful {

class LogPlaybackTemplate {
 public:
  static constexpr std::string_view kPath = "Screens/LogPlayback";
  static std::unique_ptr<engine::GameObject> Build(const TemplateContext& ctx);
};

}  // namespace plateful

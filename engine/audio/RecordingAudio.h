#pragma once
// A silent backend that writes down what the game asked to hear, for tests. Clips play in
// imagined time: a clip played once ends when Advance has moved past its length.

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct AudioEvent {
  enum class Kind { Play, Stop, Enable, Disable, Volume };
  Kind kind = Kind::Play;
  std::string player;
  std::string clip;   // Play only
  bool loop = false;  // Play only
  float volume = 1;   // Play and Volume
  bool operator==(const AudioEvent&) const = default;
};

class RecordingAudio : public AudioBackend {
 public:
  const std::vector<AudioEvent>& events() const { return events_; }
  void ClearEvents() { events_.clear(); }
  // Names of the clips played, in order, on one player or (empty) on all.
  std::vector<std::string> PlayedClips(std::string_view player = {}) const;
  // Moves imagined time on, ending clips that were played once and are over.
  void Advance(double seconds);

 protected:
  bool StartPlayback(const std::string& player, const std::shared_ptr<const AudioClip>& clip, bool loop,
                     float volume) override;
  void StopPlayback(const std::string& player) override;
  void ApplyVolume(const std::string& player, float volume) override;
  bool PlaybackActive(const std::string& player) const override;
  void EnabledChanged(const std::string& player, bool enabled) override;

 private:
  struct Sounding {
    std::string player;
    double endsAt;  // negative: loops until stopped
  };
  std::vector<AudioEvent> events_;
  std::vector<Sounding> sounding_;
  double now_ = 0;
};

}  // namespace engine

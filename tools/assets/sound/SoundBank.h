#pragma once
// Every sound the game loads, by its resource name below the audio folder (without extension),
// with the recipe that makes it.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/assets/Diagnostics.h"
#include "tools/assets/sound/SoundBuffer.h"

namespace assets {

struct SoundResource {
  std::string name;  // e.g. "Sfx/Pop1", "Music/MusicMenu"
  bool loops = false;
  std::function<SoundBuffer()> make;
};

class SoundBank {
 public:
  static const std::vector<SoundResource>& All();
  // Nothing when no sound has that name.
  static const SoundResource* Find(const std::string& name);
  // Writes <audioDir>/<name>.wav for every sound. True when all were written.
  static bool WriteAll(const std::filesystem::path& audioDir, Diagnostics& diag);
};

}  // namespace assets

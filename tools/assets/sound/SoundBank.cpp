/*
 * Keeps the table that ties each resource name to the function that renders it, and writes the
 * whole set as WAV files. Building the table renders nothing: a sound is synthesised when its make
 * function is called, which WriteAll does for one entry after another. Lookup and export both go
 * through All, so a sound added there reaches both.
 */
#include "tools/assets/sound/SoundBank.h"

#include "tools/assets/sound/Songs.h"
#include "tools/assets/sound/SoundEffects.h"
#include "tools/assets/sound/WavFile.h"

namespace assets {

const std::vector<SoundResource>& SoundBank::All() {
  // Built on the first call and const from then on, so pointers handed out by Find stay valid
  // until the program shuts down.
  static const std::vector<SoundResource> bank = [] {
    std::vector<SoundResource> b;
    for (int i = 1; i <= 3; ++i)
      b.push_back({"Sfx/Pop" + std::to_string(i), false, [i] { return SoundEffects::Pop(i); }});
    for (int i = 1; i <= 8; ++i) {
      // The index is captured by value because the function runs long after this loop has ended.
      b.push_back({"Sfx/Correct" + std::to_string(i), false, [i] { return SoundEffects::Correct(i); }});
    }
    b.push_back({"Sfx/Fail", false, &SoundEffects::Fail});
    b.push_back({"Sfx/Win", false, &SoundEffects::Win});
    b.push_back({"Sfx/Tick", false, &SoundEffects::Tick});
    b.push_back({"Sfx/HeartBeat", false, &SoundEffects::HeartBeat});
    b.push_back({"Sfx/JournalOpen", false, &SoundEffects::JournalOpen});
    b.push_back({"Sfx/JournalClose", false, &SoundEffects::JournalClose});
    b.push_back({"Sfx/JournalSelectChapter", false, &SoundEffects::JournalSelectChapter});
    b.push_back({"Sfx/PickupCrunch", false, &SoundEffects::PickupCrunch});
    b.push_back({"Sfx/PickupSoft", false, &SoundEffects::PickupSoft});
    b.push_back({"Sfx/PickupSplash", false, &SoundEffects::PickupSplash});
    b.push_back({"Sfx/Locked", false, &SoundEffects::Locked});
    b.push_back({"Music/MusicMenu", true, &Songs::MenuTune});
    b.push_back({"Music/MusicMiniGame", true, &Songs::MiniGameTune});
    return b;
  }();
  return bank;
}

const SoundResource* SoundBank::Find(const std::string& name) {
  for (const SoundResource& s : All()) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

bool SoundBank::WriteAll(const std::filesystem::path& audioDir, Diagnostics& diag) {
  bool ok = true;
  for (const SoundResource& s : All()) {
    std::string error;
    // A failed file is reported and the rest are still attempted, so one run shows every failure.
    if (!WavFile::Write(audioDir / (s.name + ".wav"), s.make(), error)) {
      diag.Error(error);
      ok = false;
    }
  }
  if (ok) diag.Note(std::to_string(All().size()) + " sounds written to " + audioDir.string());
  return ok;
}

}  // namespace assets

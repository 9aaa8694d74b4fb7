#pragma once
// 16-bit PCM mono WAV at 44.1 kHz, the form SDL_mixer loads without any decoder.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/assets/sound/SoundBuffer.h"

namespace assets {

class WavFile {
 public:
  // The whole file: a 44-byte RIFF header and the samples, each clamped to [-1, 1] and rounded.
  static std::vector<std::uint8_t> Encode(const SoundBuffer& sound);
  // Creates missing parent folders and replaces an existing file.
  static bool Write(const std::filesystem::path& path, const SoundBuffer& sound, std::string& error);
};

}  // namespace assets

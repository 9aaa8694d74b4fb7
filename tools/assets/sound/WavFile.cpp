/*
 * Turns a buffer of float samples into the bytes of a mono 16-bit WAV file and saves them. Encode
 * builds the whole file in memory, appending the header fields and samples through small helpers
 * that put the low byte first, and Write makes the folder, calls Encode and stores the result. A
 * failure in Write comes back as false, with the path and reason in the caller's error string.
 */
#include "tools/assets/sound/WavFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

namespace assets {

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
}

void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> WavFile::Encode(const SoundBuffer& sound) {
  constexpr std::uint16_t channels = 1, bits = 16;
  constexpr std::uint16_t blockAlign = channels * bits / 8;
  const auto dataBytes = static_cast<std::uint32_t>(sound.Size() * blockAlign);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // RIFF counts only what follows this field: 36 more header bytes plus the samples. 100 samples
  // give 200 data bytes, so 236 here.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);  // size of the PCM format block
  Put16(out, 1);   // PCM
  Put16(out, channels);
  Put32(out, kSampleRate);
  Put32(out, kSampleRate * blockAlign);
  Put16(out, blockAlign);
  Put16(out, bits);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (float s : sound.Samples()) {
    // A NaN would pass through the clamp and has no defined rounding, so non-finite samples become
    // silence.
    const float clamped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    // 1.0 maps to 32767 and -1.0 to -32767, so both ends fit.
    const auto v = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
    Put16(out, static_cast<std::uint16_t>(v));
  }
  return out;
}

bool WavFile::Write(const std::filesystem::path& path, const SoundBuffer& sound, std::string& error) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) {
    error = path.parent_path().string() + ": " + ec.message();
    return false;
  }
  const std::vector<std::uint8_t> bytes = Encode(sound);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a late disk error shows in the check below.
  out.close();
  if (!out) {
    error = path.string() + ": cannot write the sound";
    return false;
  }
  return true;
}

}  // namespace assets

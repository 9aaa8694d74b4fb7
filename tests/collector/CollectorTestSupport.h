#pragma once
// Building what the game sends, byte by byte, so the collector's tests can also send what it
// never would: zip archives made with libzip from (name, content) pairs, and multipart bodies
// from parts with or without a field name.

#include <zip.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/Files.h"

namespace plateful::testing {

using ZipEntries = std::vector<std::pair<std::string, std::string>>;

// The archive's bytes; written through `scratch`, which is removed again.
inline std::string MakeZip(const std::filesystem::path& scratch, const ZipEntries& entries) {
  std::filesystem::remove(scratch);
  int error = 0;
  zip_t* z = zip_open(scratch.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!z) return {};
  for (const auto& [name, content] : entries) {
    // libzip keeps the buffer until zip_close: the strings of `entries` outlive it.
    zip_source_t* s = zip_source_buffer(z, content.data(), content.size(), 0);
    zip_file_add(z, name.c_str(), s, ZIP_FL_ENC_RAW);
  }
  zip_close(z);
  engine::Result<std::string> bytes = engine::Files::ReadAllText(scratch);
  std::filesystem::remove(scratch);
  return bytes ? bytes.value() : std::string();
}

struct FormPart {
  std::optional<std::string> name;
  std::optional<std::string> filename;
  std::string data;
};

constexpr const char* kBoundary = "----platefulTestBoundary7MA4YWxk";
inline std::string FormContentType() { return std::string("multipart/form-data; boundary=") + kBoundary; }

inline std::string MakeForm(const std::vector<FormPart>& parts) {
  std::string body;
  for (const FormPart& p : parts) {
    body += std::string("--") + kBoundary + "\r\nContent-Disposition: form-data";
    if (p.name) body += "; name=\"" + *p.name + "\"";
    if (p.filename) body += "; filename=\"" + *p.filename + "\"\r\nContent-Type: application/octet-stream";
    body += "\r\n\r\n" + p.data + "\r\n";
  }
  return body + "--" + kBoundary + "--\r\n";
}

// The game's form: the three text fields, then the archive without a field name.
inline std::string GameForm(const std::string& playerId, const std::string& archive,
                            const std::string& gamestate = R"({"playerId":"L2346"})",
                            const std::string& buildVersion = "1.0.0") {
  return MakeForm({{"playerId", std::nullopt, playerId},
                   {"buildVersion", std::nullopt, buildVersion},
                   {"gamestate", std::nullopt, gamestate},
                   {std::nullopt, "dataFile", archive}});
}

}  // namespace plateful::testing

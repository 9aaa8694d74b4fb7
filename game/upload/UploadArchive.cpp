#include "game/upload/UploadArchive.h"

#include <zip.h>

#include <filesystem>

#include "engine/io/Files.h"
#include "game/state/GameState.h"

namespace plateful {
namespace {

std::string ZipError(zip_t* z) { return z ? zip_error_strerror(zip_get_error(z)) : "no archive"; }

// `json` without the white space between its tokens: the form's game state is one line, as the
// collector's CSV expects, while the packed file is indented.
std::string Compacted(std::string_view json) {
  std::string out;
  out.reserve(json.size());
  bool inString = false;
  bool escaped = false;
  for (char c : json) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
      continue;
    } else if (c == '"') {
      inString = true;
    }
    out += c;
  }
  return out;
}

}  // namespace

engine::Result<std::vector<std::string>> UploadArchive::Pack(const std::string& folder, const std::string& archive) {
  using R = engine::Result<std::vector<std::string>>;
  int error = 0;
  zip_t* z = zip_open(archive.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
  if (!z) {
    zip_error_t e;
    zip_error_init_with_code(&e, error);
    const std::string why = zip_error_strerror(&e);
    zip_error_fini(&e);
    return R::Error("cannot make the archive " + archive + ": " + why);
  }
  const std::filesystem::path base = std::filesystem::path(folder).lexically_normal();
  std::vector<std::string> names;
  for (const std::string& file : engine::Files::ListFiles(folder, "*", true)) {
    const std::string name = std::filesystem::path(file).lexically_normal().lexically_relative(base).generic_string();
    zip_source_t* source = zip_source_file(z, file.c_str(), 0, -1);
    if (!source || zip_file_add(z, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
      const std::string why = ZipError(z);
      if (source) zip_source_free(source);
      zip_discard(z);
      return R::Error("cannot pack " + file + ": " + why);
    }
    names.push_back(name);
  }
  // The files are read and the archive written here; on failure libzip removes its temporary file.
  if (zip_close(z) != 0) {
    const std::string why = ZipError(z);
    zip_discard(z);
    return R::Error("cannot write the archive " + archive + ": " + why);
  }
  return names;
}

UploadArchive::Reader::Reader(const std::string& archive) {
  int error = 0;
  zip_ = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!zip_) {
    zip_error_t e;
    zip_error_init_with_code(&e, error);
    error_ = "cannot read the archive " + archive + " back: " + zip_error_strerror(&e);
    zip_error_fini(&e);
  }
}

UploadArchive::Reader::~Reader() {
  if (zip_) zip_discard(zip_);
}

bool UploadArchive::Reader::HoldsWhole(const std::string& name, std::string_view content) const {
  const std::optional<std::string> unpacked = Read(name);
  return unpacked && *unpacked == content;
}

std::optional<std::string> UploadArchive::Reader::Read(const std::string& name) const {
  if (!zip_) return std::nullopt;
  zip_file_t* f = zip_fopen(zip_, name.c_str(), 0);
  if (!f) return std::nullopt;
  std::string unpacked;
  char buffer[64 * 1024];
  zip_int64_t got;
  // libzip checks the entry's checksum when the read reaches its end.
  while ((got = zip_fread(f, buffer, sizeof buffer)) > 0) unpacked.append(buffer, static_cast<size_t>(got));
  zip_fclose(f);
  if (got < 0) return std::nullopt;
  return unpacked;
}

std::string UploadArchive::PackedGamestate(const std::string& archive) {
  const std::optional<std::string> packed = Reader(archive).Read(GameState::kFileName);
  return packed && !packed->empty() ? Compacted(*packed) : std::string("{}");
}

}  // namespace plateful

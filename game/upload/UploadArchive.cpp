/*
 * Packs a folder tree into a new zip and reads entries back out of one, through the libzip
 * functions that ZipLibrary supplies. Pack registers the files and leaves the reading and writing
 * to close. Reader opens an archive read-only; its Read serves both HoldsWhole, which compares an
 * entry byte for byte, and PackedGamestate, which returns the stored state without its
 * indentation.
 */
#include "game/upload/UploadArchive.h"

#include <filesystem>

#include "engine/io/Files.h"
#include "game/state/GameState.h"
#include "game/upload/ZipLibrary.h"

namespace plateful {
namespace {

std::string ZipError(const ZipLibrary& zip, zip_t* z) {
  // The message belongs to the handle, so callers take this copy before they discard it.
  return z ? zip.error_strerror(zip.get_error(z)) : "no archive";
}

// The message of libzip's error `code`.
std::string ZipErrorText(const ZipLibrary& zip, int code) {
  zip_error_t e;
  zip.error_init_with_code(&e, code);
  // Copied into a string first, as the text may go with the error object in error_fini.
  std::string why = zip.error_strerror(&e);
  zip.error_fini(&e);
  return why;
}

// The library of an archive that is open: it was opened to open the archive.
const ZipLibrary& OpenedZip() {
  std::string ignored;
  return *ZipLibrary::Get(ignored);
}

// `json` without the white space between its tokens: the form's game state is one line, as the
// collector's CSV expects, while the packed file is indented.
std::string Compacted(std::string_view json) {
  std::string out;
  out.reserve(json.size());
  bool inString = false;
  bool escaped = false;
  for (char c : json) {
    if (inString) {
      // The character after a backslash is taken as it is, so \" does not end the string: { "a\"
      // b": 1 } becomes {"a\" b":1}.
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
  std::string unavailable;
  const ZipLibrary* zip = ZipLibrary::Get(unavailable);
  if (!zip) return R::Error("cannot make the archive " + archive + ": " + unavailable);
  int error = 0;
  // ZIP_EXCL makes an existing file of that name an error, so no earlier archive is overwritten or
  // added to.
  zip_t* z = zip->open(archive.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
  if (!z) return R::Error("cannot make the archive " + archive + ": " + ZipErrorText(*zip, error));
  const std::filesystem::path base = std::filesystem::path(folder).lexically_normal();
  std::vector<std::string> names;
  for (const std::string& file : engine::Files::ListFiles(folder, "*", true)) {
    // Entry names are relative to the folder: "/data/logs/a.txt" packed from "/data/" becomes
    // "logs/a.txt".
    const std::string name = std::filesystem::path(file).lexically_normal().lexically_relative(base).generic_string();
    zip_source_t* source = zip->source_file(z, file.c_str(), 0, -1);
    if (!source || zip->file_add(z, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
      const std::string why = ZipError(*zip, z);
      // file_add takes over the source only when it succeeds; after a failure it is still the
      // caller's to free.
      if (source) zip->source_free(source);
      zip->discard(z);
      return R::Error("cannot pack " + file + ": " + why);
    }
    names.push_back(name);
  }
  // The files are read and the archive written here; on failure libzip removes its temporary file.
  if (zip->close(z) != 0) {
    const std::string why = ZipError(*zip, z);
    // A failed close leaves the handle open, so it has to be discarded here.
    zip->discard(z);
    return R::Error("cannot write the archive " + archive + ": " + why);
  }
  return names;
}

UploadArchive::Reader::Reader(const std::string& archive) {
  std::string unavailable;
  const ZipLibrary* zip = ZipLibrary::Get(unavailable);
  if (!zip) {
    error_ = "cannot read the archive " + archive + " back: " + unavailable;
    return;
  }
  int error = 0;
  zip_ = zip->open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!zip_) error_ = "cannot read the archive " + archive + " back: " + ZipErrorText(*zip, error);
}

UploadArchive::Reader::~Reader() {
  if (zip_) OpenedZip().discard(zip_);
}

bool UploadArchive::Reader::HoldsWhole(const std::string& name, std::string_view content) const {
  const std::optional<std::string> unpacked = Read(name);
  return unpacked && *unpacked == content;
}

std::optional<std::string> UploadArchive::Reader::Read(const std::string& name) const {
  if (!zip_) return std::nullopt;
  const ZipLibrary& zip = OpenedZip();
  zip_file_t* f = zip.fopen(zip_, name.c_str(), 0);
  if (!f) return std::nullopt;
  std::string unpacked;
  char buffer[64 * 1024];
  zip_int64_t got;
  // libzip checks the entry's checksum when the read reaches its end.
  while ((got = zip.fread(f, buffer, sizeof buffer)) > 0) unpacked.append(buffer, static_cast<size_t>(got));
  zip.fclose(f);
  // A negative count is a read or checksum error; the part already unpacked is dropped, so
  // HoldsWhole answers false.
  if (got < 0) return std::nullopt;
  return unpacked;
}

std::string UploadArchive::PackedGamestate(const std::string& archive) {
  const std::optional<std::string> packed = Reader(archive).Read(GameState::kFileName);
  // A missing or empty state gives "{}", so the caller still gets a JSON object.
  return packed && !packed->empty() ? Compacted(*packed) : std::string("{}");
}

}  // namespace plateful

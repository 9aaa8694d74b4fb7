/*
 * Decides whether a parsed upload form may be stored. Check goes from cheap tests to costly ones:
 * the form's shape, the id and texts, the JSON, and last the archive, which is unpacked through
 * libzip. The first failure ends it with an outcome and a reason. On success the texts are copies,
 * but the archive remains a view, so the request's body must outlive the result.
 */
#include "tools/collector/UploadCheck.h"

#include <zip.h>

#include <memory>

#include "engine/io/JsonDocument.h"

namespace plateful::collector {
namespace {

// Thirty characters: 0, 1, 5, I, O and S are left out.
constexpr std::string_view kAlphabet = "2346789ABCDEFGHJKLMNPQRTUVWXYZ";
constexpr size_t kMaxBuildVersion = 64;
constexpr size_t kMaxGamestate = 4 * 1024 * 1024;

UploadCheck Failed(UploadCheck::Outcome outcome, std::string reason) {
  UploadCheck c;
  c.outcome = outcome;
  c.reason = std::move(reason);
  return c;
}

bool IsPrintable(std::string_view text) {
  // The bytes are taken as unsigned so that UTF-8 text, from 0x80 up, passes; as signed values
  // they would be negative and count as control characters.
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

// Discarding closes the archive without writing anything and also releases the source it was
// opened from.
struct ZipCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

}  // namespace

bool UploadCheck::IsPlayerId(std::string_view id) {
  // "L2A9Z" passes; "L2A5Z" fails because 5 is not in the alphabet, and "l2A9Z" because the first
  // letter must be a capital.
  return id.size() == 5 && id[0] == 'L' && id.substr(1).find_first_not_of(kAlphabet) == std::string_view::npos;
}

bool UploadCheck::IsSafeId(std::string_view id) {
  constexpr std::string_view kSafe = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  return !id.empty() && id.size() <= 32 && id.find_first_not_of(kSafe) == std::string_view::npos;
}

bool UploadCheck::IsSafeEntryName(std::string_view name) {
  if (name.empty() || name.front() == '/' || !IsPrintable(name)) return false;
  // Windows reads a backslash as a folder separator and a colon as a drive mark, so either could
  // lead out of the folder there.
  if (name.find('\\') != std::string_view::npos || name.find(':') != std::string_view::npos) return false;
  size_t start = 0;
  while (start <= name.size()) {
    const size_t slash = name.find('/', start);
    const std::string_view part =
        name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    // Only a whole path part counts: "a/../b" splits into "a", ".." and "b" and is refused, while
    // "a..b" is one part and passes.
    if (part == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::string UploadCheck::CheckArchive(std::string_view archive, const UploadLimits& limits) {
  zip_error_t error;
  zip_error_init(&error);
  // The 0 tells libzip not to free the buffer. It is not copied either, so the archive's bytes
  // must stay valid until the zip is closed.
  zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
  if (!source) {
    zip_error_fini(&error);
    return "the archive cannot be read";
  }
  std::unique_ptr<zip_t, ZipCloser> zip(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!zip) {
    const std::string why = zip_error_strerror(&error);
    // Opening takes over the source only when it succeeds; after a failure it still has to be
    // freed here. The error text is copied first, since zip_error_fini releases it.
    zip_source_free(source);
    zip_error_fini(&error);
    return "the file is not a zip archive (" + why + ")";
  }
  zip_error_fini(&error);
  const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
  if (count < 0 || static_cast<std::uint64_t>(count) > limits.maxEntries) {
    return "the archive has more than " + std::to_string(limits.maxEntries) + " entries";
  }
  // The sizes in the archive's directory could lie: the entries are unpacked and counted.
  std::uint64_t unpacked = 0;
  std::string buffer(64 * 1024, '\0');
  for (zip_int64_t i = 0; i < count; ++i) {
    // The raw flag returns the name's bytes as stored, without conversion, so those are what the
    // check sees.
    const char* name = zip_get_name(zip.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    if (!name || !IsSafeEntryName(name)) {
      return std::string("the archive has an entry whose name leaves its folder: '") + (name ? name : "") + "'";
    }
    std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(zip.get(), static_cast<zip_uint64_t>(i), 0));
    if (!file) return std::string("the archive's entry '") + name + "' cannot be opened";
    for (;;) {
      // Reading to the end of an entry is what makes libzip compare its checksum; a mismatch shows
      // up as a negative count.
      const zip_int64_t got = zip_fread(file.get(), buffer.data(), buffer.size());
      if (got < 0) return std::string("the archive's entry '") + name + "' is damaged";
      if (got == 0) break;
      unpacked += static_cast<std::uint64_t>(got);
      // The total runs over all entries and is tested after each block. With a limit of 100000, a
      // first block of 65536 bytes passes and a second makes 131072, which is refused without
      // unpacking further.
      if (unpacked > limits.maxUnpackedBytes) {
        return "the archive unpacks to more than " + std::to_string(limits.maxUnpackedBytes) + " bytes";
      }
    }
  }
  return {};
}

UploadCheck UploadCheck::Check(const std::vector<MultipartPart>& parts, const UploadLimits& limits) {
  static constexpr const char* kFields[] = {"playerId", "buildVersion", "gamestate"};
  if (parts.size() != 4) {
    return Failed(Outcome::BadForm,
                  "the form needs the parts playerId, buildVersion, gamestate and the archive, in "
                  "that order; it has " +
                      std::to_string(parts.size()) + " parts");
  }
  for (size_t i = 0; i < 3; ++i) {
    // A part without a name differs from any field name and so fails here too.
    if (parts[i].name != kFields[i] || parts[i].filename) {
      return Failed(Outcome::BadForm,
                    std::string("part ") + std::to_string(i + 1) + " of the form must be the field " + kFields[i]);
    }
  }
  if (!parts[3].filename) return Failed(Outcome::BadForm, "the form's last part must be the archive file");
  UploadCheck c;
  c.playerId = std::string(parts[0].data);
  c.buildVersion = std::string(parts[1].data);
  c.gamestate = std::string(parts[2].data);
  c.archive = parts[3].data;
  // IsSafeId comes before the pattern, so the regex sees at most 32 plain characters and a loose
  // pattern cannot admit a slash.
  const bool studyId =
      limits.playerIdPattern && IsSafeId(c.playerId) && std::regex_match(c.playerId, *limits.playerIdPattern);
  if (!IsPlayerId(c.playerId) && !studyId) {
    return Failed(Outcome::Refused, "the player id '" + c.playerId.substr(0, 16) +
                                        "' is not of the game's format (L and four of " + std::string(kAlphabet) + ")" +
                                        (limits.playerIdPattern ? " nor of the study's pattern" : ""));
  }
  if (c.buildVersion.empty() || c.buildVersion.size() > kMaxBuildVersion || !IsPrintable(c.buildVersion)) {
    return Failed(Outcome::Refused, "the build version must be a line of 1 to 64 printable characters");
  }
  if (c.gamestate.size() > kMaxGamestate) return Failed(Outcome::Refused, "the game state is too long");
  const engine::JsonDocument doc = engine::JsonDocument::Parse(c.gamestate);
  if (!doc || !doc.root().isObject()) return Failed(Outcome::Refused, "the game state is not a JSON object");
  if (std::string why = CheckArchive(c.archive, limits); !why.empty()) return Failed(Outcome::Refused, why);
  return c;
}

}  // namespace plateful::collector

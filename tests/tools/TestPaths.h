#pragma once
// Where the asset tool's tests find their fixtures and the system fonts, and a scratch folder
// that removes itself.

#include <filesystem>
#include <string>

#include <unistd.h>

namespace assets::test {

inline std::filesystem::path Fixture(const std::string& name) {
  return std::filesystem::path(PLATEFUL_SOURCE_DIR) / "tests/tools/fixtures" / name;
}

inline const std::filesystem::path kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
inline const std::filesystem::path kLabelFont = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";

class ScratchDir {
 public:
  explicit ScratchDir(const std::string& tag)
      : path(std::filesystem::temp_directory_path() / ("plateful_assets_" + tag + "_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path path;
};

}  // namespace assets::test

#pragma once
// A locale that writes decimal commas, switched on for the lifetime of the object: one the
// system has, else one compiled for the test into a temporary folder with localedef.

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/engine/TempFolder.h"

namespace plateful::testing {

class CommaLocale {
 public:
  CommaLocale() {
    previous_ = std::setlocale(LC_ALL, nullptr);
    for (const char* name : {"sv_SE.UTF-8", "de_DE.UTF-8", "sv_SE.utf8", "de_DE.utf8"}) {
      if (Use(name)) return;
    }
    // Compile one into a folder of our own and point glibc at it.
    const std::string out = (folder_.path() / "sv_SE.UTF-8").string();
    const std::string command = "localedef -i sv_SE -f UTF-8 '" + out + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0 && !std::filesystem::exists(out)) return;
    setenv("LOCPATH", folder_.path().c_str(), 1);
    setLocpath_ = true;
    Use("sv_SE.UTF-8");
  }
  ~CommaLocale() {
    std::setlocale(LC_ALL, previous_.c_str());
    if (setLocpath_) unsetenv("LOCPATH");
  }
  bool active() const { return active_; }

 private:
  bool Use(const char* name) {
    if (!std::setlocale(LC_ALL, name)) return false;
    active_ = std::localeconv()->decimal_point[0] == ',';
    if (!active_) std::setlocale(LC_ALL, previous_.c_str());
    return active_;
  }
  engine::testing::TempFolder folder_;
  std::string previous_;
  bool setLocpath_ = false;
  bool active_ = false;
};

}  // namespace plateful::testing

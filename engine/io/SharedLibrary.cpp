#include "engine/io/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* fileName) : fileName_(fileName) {
  handle_ = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    error_ = "cannot open " + fileName_ + ": " + (why ? why : "unknown error");
  }
}

void* SharedLibrary::Find(const char* name) {
  if (!handle_) return nullptr;
  dlerror();  // clears an earlier failure, so that a null function is told from a missing one
  void* found = dlsym(handle_, name);
  if (const char* why = dlerror(); why || !found) {
    if (error_.empty()) error_ = fileName_ + " has no " + name + (why ? std::string(": ") + why : std::string());
    return nullptr;
  }
  return found;
}

}  // namespace engine

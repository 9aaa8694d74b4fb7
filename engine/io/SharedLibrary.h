#pragma once
// A shared library opened while the program runs (dlopen) rather than linked: for libraries that
// only some paths need (the upload's HTTP and zip), whose loading and symbol binding would
// otherwise delay every launch. A library once opened stays open for the program's life.

#include <string>

namespace engine {

class SharedLibrary {
 public:
  // Opens `fileName` ("libcurl.so.4") through the system's library search; ok() is false, with
  // error() saying why, when it cannot be opened.
  explicit SharedLibrary(const char* fileName);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // True while the library is open and every Bind so far has found its function.
  bool ok() const { return handle_ != nullptr && error_.empty(); }
  // The first failure: the library that would not open, or the first function it lacks.
  const std::string& error() const { return error_; }

  // Sets `function` to the library's function `name`; null, and ok() false, when it has none.
  template <class Function>
  void Bind(Function*& function, const char* name) {
    function = reinterpret_cast<Function*>(Find(name));
  }

 private:
  void* Find(const char* name);

  std::string fileName_;
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace engine

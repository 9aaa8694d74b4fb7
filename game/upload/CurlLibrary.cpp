/*
 * Looks up libcurl's functions at run time and hands them out as one table. The first Get builds
 * the static LoadedCurl, whose constructor fills the pointers, checks that the binding worked and
 * then runs libcurl's global set-up; later calls reuse that result, be it good or bad.
 */
#include "game/upload/CurlLibrary.h"

#include "engine/io/SharedLibrary.h"

namespace plateful {

namespace {

struct LoadedCurl {
  engine::SharedLibrary library{"libcurl.so.4"};
  CurlLibrary functions;
  std::string error;

  LoadedCurl() {
    CurlLibrary& f = functions;
    library.Bind(f.global_init, "curl_global_init");
    library.Bind(f.easy_init, "curl_easy_init");
    library.Bind(f.easy_setopt, "curl_easy_setopt");
    library.Bind(f.easy_perform, "curl_easy_perform");
    library.Bind(f.easy_getinfo, "curl_easy_getinfo");
    library.Bind(f.easy_strerror, "curl_easy_strerror");
    library.Bind(f.easy_cleanup, "curl_easy_cleanup");
    library.Bind(f.mime_init, "curl_mime_init");
    library.Bind(f.mime_addpart, "curl_mime_addpart");
    library.Bind(f.mime_name, "curl_mime_name");
    library.Bind(f.mime_data, "curl_mime_data");
    library.Bind(f.mime_filedata, "curl_mime_filedata");
    library.Bind(f.mime_filename, "curl_mime_filename");
    library.Bind(f.mime_type, "curl_mime_type");
    library.Bind(f.mime_free, "curl_mime_free");
    library.Bind(f.slist_append, "curl_slist_append");
    library.Bind(f.slist_free_all, "curl_slist_free_all");
    // Tested after the binds and before the first call through the table: global_init may only be
    // called once its pointer is known to be set.
    if (!library.ok()) {
      error = library.error();
    } else if (const CURLcode code = f.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
      error = std::string("libcurl could not be initialised: ") + f.easy_strerror(code);
    }
  }
};

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string& error) {
  // Opened once by whichever request comes first (the static's set-up is thread-safe, and so
  // the one curl_global_init); never closed.
  static const LoadedCurl loaded;
  // Written on every call, so a success clears the caller's old text. A failed load is not tried
  // again until the program restarts.
  error = loaded.error;
  return loaded.error.empty() ? &loaded.functions : nullptr;
}

}  // namespace plateful

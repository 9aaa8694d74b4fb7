/*
 * Fills a table of libzip's functions once and lends it to callers. In the browser build the table
 * points at the linked functions; elsewhere the loader binds each by name. Get turns the loader's
 * error text into its answer: empty means the table is usable, otherwise the caller gets null and
 * the text.
 */
#include "game/upload/ZipLibrary.h"

#include "engine/io/SharedLibrary.h"

namespace plateful {

namespace {

#ifdef __EMSCRIPTEN__
// The browser build has no shared libraries: libzip is linked in.
struct LoadedZip {
  ZipLibrary functions{.open = &zip_open,
                       .close = &zip_close,
                       .discard = &zip_discard,
                       .get_error = &zip_get_error,
                       .error_init_with_code = &zip_error_init_with_code,
                       .error_strerror = &zip_error_strerror,
                       .error_fini = &zip_error_fini,
                       .source_file = &zip_source_file,
                       .source_free = &zip_source_free,
                       .file_add = &zip_file_add,
                       .fopen = &zip_fopen,
                       .fread = &zip_fread,
                       .fclose = &zip_fclose};
  // Nothing sets this here, so Get succeeds in the browser build.
  std::string error;
};
#else
struct LoadedZip {
  // Kept beside the table for the program's life, since the bound pointers lead into this library.
  engine::SharedLibrary library{"libzip.so.4"};
  ZipLibrary functions;
  std::string error;

  LoadedZip() {
    ZipLibrary& f = functions;
    library.Bind(f.open, "zip_open");
    library.Bind(f.close, "zip_close");
    library.Bind(f.discard, "zip_discard");
    library.Bind(f.get_error, "zip_get_error");
    library.Bind(f.error_init_with_code, "zip_error_init_with_code");
    library.Bind(f.error_strerror, "zip_error_strerror");
    library.Bind(f.error_fini, "zip_error_fini");
    library.Bind(f.source_file, "zip_source_file");
    library.Bind(f.source_free, "zip_source_free");
    library.Bind(f.file_add, "zip_file_add");
    library.Bind(f.fopen, "zip_fopen");
    library.Bind(f.fread, "zip_fread");
    library.Bind(f.fclose, "zip_fclose");
    // Asked once after the last Bind, so one check covers both the opening and the functions
    // looked up.
    if (!library.ok()) error = library.error();
  }
};
#endif

}  // namespace

// The outcome of the first call is final: after a failure later calls give the same null and text
// without another try. On success `error` is cleared.
const ZipLibrary* ZipLibrary::Get(std::string& error) {
  // Opened once by whichever caller comes first (the static's set-up is thread-safe); never closed.
  static const LoadedZip loaded;
  error = loaded.error;
  return loaded.error.empty() ? &loaded.functions : nullptr;
}

}  // namespace plateful

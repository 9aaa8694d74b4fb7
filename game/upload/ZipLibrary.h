#pragma once
// libzip's functions for the upload archive. The native program opens libzip.so.4 when an
// archive is first packed or read: linked in, it and its compression and crypto libraries
// would be loaded and bound at every start. The browser build links libzip statically.

#include <zip.h>

#include <string>

namespace plateful {

class ZipLibrary {
 public:
  // The functions, opened on the first call (from any thread); null when libzip cannot be
  // opened or lacks one of them, with `error` then saying why.
  static const ZipLibrary* Get(std::string& error);

  decltype(&::zip_open) open = nullptr;
  decltype(&::zip_close) close = nullptr;
  decltype(&::zip_discard) discard = nullptr;
  decltype(&::zip_get_error) get_error = nullptr;
  decltype(&::zip_error_init_with_code) error_init_with_code = nullptr;
  decltype(&::zip_error_strerror) error_strerror = nullptr;
  decltype(&::zip_error_fini) error_fini = nullptr;
  decltype(&::zip_source_file) source_file = nullptr;
  decltype(&::zip_source_free) source_free = nullptr;
  decltype(&::zip_file_add) file_add = nullptr;
  decltype(&::zip_fopen) fopen = nullptr;
  decltype(&::zip_fread) fread = nullptr;
  decltype(&::zip_fclose) fclose = nullptr;
};

}  // namespace plateful

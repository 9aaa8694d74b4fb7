#pragma once
// libcurl's functions for the upload, from libcurl.so.4 opened at the first upload: linked into
// the program, libcurl and the libraries it needs (TLS, Kerberos, LDAP, SSH) would be loaded and
// bound at every start, costing the first frame several milliseconds.

#include <curl/curl.h>

#include <string>

namespace plateful {

class CurlLibrary {
 public:
  // The functions, opened on the first call (from any thread) with curl_global_init done once;
  // null when libcurl cannot be opened or lacks one of them, with `error` then saying why.
  static const CurlLibrary* Get(std::string& error);

  decltype(&::curl_global_init) global_init = nullptr;
  decltype(&::curl_easy_init) easy_init = nullptr;
  decltype(&::curl_easy_setopt) easy_setopt = nullptr;
  decltype(&::curl_easy_perform) easy_perform = nullptr;
  decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&::curl_easy_strerror) easy_strerror = nullptr;
  decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&::curl_mime_init) mime_init = nullptr;
  decltype(&::curl_mime_addpart) mime_addpart = nullptr;
  decltype(&::curl_mime_name) mime_name = nullptr;
  decltype(&::curl_mime_data) mime_data = nullptr;
  decltype(&::curl_mime_filedata) mime_filedata = nullptr;
  decltype(&::curl_mime_filename) mime_filename = nullptr;
  decltype(&::curl_mime_type) mime_type = nullptr;
  decltype(&::curl_mime_free) mime_free = nullptr;
  decltype(&::curl_slist_append) slist_append = nullptr;
  decltype(&::curl_slist_free_all) slist_free_all = nullptr;
};

}  // namespace plateful

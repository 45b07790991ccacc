// Opening libcurl by the name of the version the program was built against.
#include "platform/backend/curl/CurlLibrary.h"

#include "platform/backend/desktop/RuntimeLibrary.h"

namespace {

LoadedLibrary<CurlLibrary> LoadAll() {
  LoadedLibrary<CurlLibrary> loaded;
  std::string& error = loaded.error;
  RuntimeLibrary curl("libcurl", error);
  // The soname of libcurl 7 and 8: the build on GnuTLS where it is installed, which with its TLS
  // stack keeps about 0.7 MiB less resident than the build on OpenSSL, else that one.
  void* library = curl.OpenFirst({"libcurl-gnutls.so.4", "libcurl.so.4"});
  CurlLibrary& c = loaded.functions;
#define GRILLORY_TAKE(name) curl.Take(library, #name, c.name)
  GRILLORY_TAKE(curl_global_init);
  GRILLORY_TAKE(curl_easy_init);
  GRILLORY_TAKE(curl_easy_setopt);
  GRILLORY_TAKE(curl_easy_getinfo);
  GRILLORY_TAKE(curl_easy_strerror);
  GRILLORY_TAKE(curl_easy_cleanup);
  GRILLORY_TAKE(curl_multi_init);
  GRILLORY_TAKE(curl_multi_add_handle);
  GRILLORY_TAKE(curl_multi_remove_handle);
  GRILLORY_TAKE(curl_multi_perform);
  GRILLORY_TAKE(curl_multi_info_read);
  GRILLORY_TAKE(curl_multi_poll);
  GRILLORY_TAKE(curl_multi_wakeup);
  GRILLORY_TAKE(curl_multi_cleanup);
  GRILLORY_TAKE(curl_slist_append);
  GRILLORY_TAKE(curl_slist_free_all);
#undef GRILLORY_TAKE
  if (error.empty() && c.curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) error = "libcurl does not start";
  return loaded;
}

}  // namespace

const CurlLibrary* CurlLibrary::Load(std::string& error) {
  static const LoadedLibrary<CurlLibrary> loaded = LoadAll();
  return loaded.Get(error);
}

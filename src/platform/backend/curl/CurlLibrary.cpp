// Opening libcurl by the name of the version the program was built against.
#include "platform/backend/curl/CurlLibrary.h"

#include <dlfcn.h>

namespace {

struct Loaded {
  CurlLibrary functions{};
  std::string error;
};

template <typename Function>
void Take(void* library, const char* symbol, Function& into, std::string& error) {
  into = library ? reinterpret_cast<Function>(dlsym(library, symbol)) : nullptr;
  if (library && !into && error.empty()) error = std::string("libcurl has no ") + symbol;
}

Loaded LoadAll() {
  Loaded loaded;
  std::string& error = loaded.error;
  // The soname of libcurl 7 and 8, so an incompatible library is never picked up.
  void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!library) error = std::string("cannot load libcurl.so.4: ") + dlerror();
  CurlLibrary& c = loaded.functions;
#define GRILLORY_TAKE(name) Take(library, #name, c.name, error)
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
  static const Loaded loaded = LoadAll();
  if (!loaded.error.empty()) {
    error = loaded.error;
    return nullptr;
  }
  return &loaded.functions;
}

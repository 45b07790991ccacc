// The libcurl functions the HTTP transport calls, taken from libcurl's shared library by the
// transport's worker thread when the first transfer starts. A run that fetches nothing (the
// eating scene, the prefs command, the first frame of every run) never maps libcurl and the TLS
// stack it pulls in, which would cost every start their linking and some 7 MiB of memory.
#pragma once

// The functions are called through pointers: libcurl's type-checking macros would rename them.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <string>

struct CurlLibrary {
  decltype(&::curl_global_init) curl_global_init;
  decltype(&::curl_easy_init) curl_easy_init;
  decltype(&::curl_easy_setopt) curl_easy_setopt;
  decltype(&::curl_easy_getinfo) curl_easy_getinfo;
  decltype(&::curl_easy_strerror) curl_easy_strerror;
  decltype(&::curl_easy_cleanup) curl_easy_cleanup;
  decltype(&::curl_multi_init) curl_multi_init;
  decltype(&::curl_multi_add_handle) curl_multi_add_handle;
  decltype(&::curl_multi_remove_handle) curl_multi_remove_handle;
  decltype(&::curl_multi_perform) curl_multi_perform;
  decltype(&::curl_multi_info_read) curl_multi_info_read;
  decltype(&::curl_multi_poll) curl_multi_poll;
  decltype(&::curl_multi_wakeup) curl_multi_wakeup;
  decltype(&::curl_multi_cleanup) curl_multi_cleanup;
  decltype(&::curl_slist_append) curl_slist_append;
  decltype(&::curl_slist_free_all) curl_slist_free_all;

  // The functions of the library version this program was built against, loaded and globally
  // initialised at the first call and kept for the run; null, with `error` naming the library
  // or function, when it is not installed. Safe from any thread: a call made while another
  // loads waits for it, so no libcurl call runs beside the global set-up.
  static const CurlLibrary* Load(std::string& error);
};

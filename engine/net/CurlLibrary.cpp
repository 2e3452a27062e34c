/*
 * Binds libcurl at run time and hands out a table of its function pointers. The first Curl() call
 * loads the library, resolves the functions and runs curl's global setup; later calls return the
 * same pointer. A failure at any of these steps logs an error and gives null, so callers must
 * check the result.
 */
#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Casts the symbol to the type of `out`, so that type must match curl's signature. A failed lookup
// adds its name to `missing`, giving for example "curl_multi_poll, curl_multi_wakeup".
template <class F>
bool Find(void* lib, const char* name, F& out, std::string& missing) {
  out = reinterpret_cast<F>(dlsym(lib, name));
  if (!out) missing += std::string(missing.empty() ? "" : ", ") + name;
  return out != nullptr;
}

const CurlApi* Open() {
  void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* why = dlerror();
    Log::Error(std::string("Web: libcurl cannot be loaded: ") + (why ? why : "unknown"));
    return nullptr;
  }
  // Static because the returned pointer outlives this call.
  static CurlApi api;
  CURLcode (*globalInit)(long) = nullptr;
  std::string missing;
  // Results are ignored here so that one log line can name every absent function.
  Find(lib, "curl_global_init", globalInit, missing);
  Find(lib, "curl_easy_init", api.easy_init, missing);
  Find(lib, "curl_easy_setopt", api.easy_setopt, missing);
  Find(lib, "curl_easy_getinfo", api.easy_getinfo, missing);
  Find(lib, "curl_easy_cleanup", api.easy_cleanup, missing);
  Find(lib, "curl_easy_strerror", api.easy_strerror, missing);
  Find(lib, "curl_slist_append", api.slist_append, missing);
  Find(lib, "curl_slist_free_all", api.slist_free_all, missing);
  Find(lib, "curl_multi_init", api.multi_init, missing);
  Find(lib, "curl_multi_setopt", api.multi_setopt, missing);
  Find(lib, "curl_multi_add_handle", api.multi_add_handle, missing);
  Find(lib, "curl_multi_remove_handle", api.multi_remove_handle, missing);
  Find(lib, "curl_multi_perform", api.multi_perform, missing);
  Find(lib, "curl_multi_info_read", api.multi_info_read, missing);
  Find(lib, "curl_multi_poll", api.multi_poll, missing);
  Find(lib, "curl_multi_wakeup", api.multi_wakeup, missing);
  Find(lib, "curl_multi_cleanup", api.multi_cleanup, missing);
  if (!missing.empty()) {
    Log::Error("Web: the installed libcurl is too old (no " + missing + ")");
    return nullptr;  // left loaded: unloading a library that may have started threads is unsafe
  }
  // Must succeed before the table is handed out, as curl's other functions rely on it.
  if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    Log::Error("Web: libcurl could not be initialised");
    return nullptr;
  }
  return &api;
}

}  // namespace

const CurlApi* Curl() {
  static std::once_flag once;
  static const CurlApi* api = nullptr;
  // Concurrent first callers wait here until Open() finishes. A null result is kept too, so a
  // failed load is not retried.
  std::call_once(once, [] { api = Open(); });
  return api;
}

}  // namespace engine

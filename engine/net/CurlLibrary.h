#pragma once
// libcurl, opened on the HTTP worker when the client first starts rather than by the dynamic
// linker before main: with the TLS, Kerberos and LDAP libraries it pulls in, it is a third of
// the libraries the game loads, and the title screen's first frame needs none of them.
#include <curl/curl.h>

namespace engine {

// The libcurl calls the HTTP client makes.
struct CurlApi {
  CURL* (*easy_init)();
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  void (*easy_cleanup)(CURL*);
  const char* (*easy_strerror)(CURLcode);
  curl_slist* (*slist_append)(curl_slist*, const char*);
  void (*slist_free_all)(curl_slist*);
  CURLM* (*multi_init)();
  CURLMcode (*multi_setopt)(CURLM*, CURLMoption, ...);
  CURLMcode (*multi_add_handle)(CURLM*, CURL*);
  CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
  CURLMcode (*multi_perform)(CURLM*, int*);
  CURLMsg* (*multi_info_read)(CURLM*, int*);
  CURLMcode (*multi_poll)(CURLM*, curl_waitfd[], unsigned int, int, int*);
  CURLMcode (*multi_wakeup)(CURLM*);
  CURLMcode (*multi_cleanup)(CURLM*);
};

// Opens and initialises libcurl once (any thread; it stays loaded). Null, logged once, when it
// is not installed or lacks a call.
const CurlApi* Curl();

}  // namespace engine

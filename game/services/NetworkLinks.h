#pragma once
// Links that come from the network (banners, house ads) open only as https links with a host;
// anything else is refused and logged, never handed to the system.
#include <string>

class NetworkLinks {
 public:
  static bool IsAllowed(const std::string& url);
  // A picture address as given, or, when it is a bare file name, that file on the file store.
  static std::string FileStoreAddress(const std::string& address);
  // True when the link was handed to the browser.
  static bool Open(const std::string& url, const std::string& what);
};

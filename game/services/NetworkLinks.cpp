/*
 * Checks links before they reach the browser and completes bare picture names with the file
 * store's address.
 */
#include "game/services/NetworkLinks.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/Browser.h"
#include "engine/platform/config/OnlineSettings.h"
#include "engine/storage/SafeName.h"
#include "engine/text/AsciiCase.h"

bool NetworkLinks::IsAllowed(const std::string& url) {
  return engine::StartsWithNoCase(url, "https://") && engine::Browser::IsWebLink(url);
}

bool NetworkLinks::Open(const std::string& url, const std::string& what) {
  if (!IsAllowed(url)) {
    engine::Log::Warning(what + ": link refused (not an https link)");
    return false;
  }
  return engine::Browser::OpenURL(url);
}

std::string NetworkLinks::FileStoreAddress(const std::string& address) {
  // A safe name marks a bare file name: "a.png" becomes the store address plus "/a.png", or stays
  // as it is when no store is configured.
  if (!engine::IsSafeName(address)) return address;
  const std::string store = engine::OnlineSettings::Load().fileStoreUrl;
  return store.empty() ? address : store + "/" + address;
}

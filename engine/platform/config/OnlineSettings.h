#pragma once
// The online part of the deployment config:
//   {"backend": {"host": "example.net", "stage": "LIVE", "apiKey": "...",
//                "credential": "...", "secret": "...",
//                "backupServerUrl": "https://...", "fileStoreUrl": "https://..."},
//    "network": {"caFile": "ca.pem", "pingUrl": "https://.../ping",
//                "pingPeriod": 10, "pingCount": 3},
//    "appId": "..."}
// Keys and secrets exist only there; a bad value is logged (without the value)
// and left empty, which keeps that feature off.
#include <string>

#include "engine/json/Json.h"

namespace engine {

struct OnlineSettings {
  std::string host;  // backend host[:port], no scheme
  std::string stage = "LIVE";
  std::string apiKey;
  std::string credential;
  std::string secret;
  std::string backupServerUrl;  // https base, no trailing slash
  std::string fileStoreUrl;     // https base, no trailing slash
  std::string caFile;           // relative paths are taken from the config's folder
  std::string pingUrl;
  double pingPeriod = 10.0;
  int pingCount = 3;
  std::string appId;

  // Host, key, credential and secret all set.
  bool HasBackend() const;

  // `configFolder` resolves a relative CA file.
  static OnlineSettings FromJson(JsonView config, const std::string& configFolder);
  // From the deployment config file.
  static OnlineSettings Load();
};

}  // namespace engine

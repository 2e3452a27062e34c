#pragma once
// Deployment settings (backend host and keys, ad unit ids, store links, the ad
// simulation) live in one JSON file: the one given with --config, else
// "config.json" in the data folder. Nothing of it is built into the source;
// every reader has a placeholder default that keeps online features off.
#include <string>

#include "engine/json/Json.h"

namespace engine {

class DeploymentConfig {
 public:
  static constexpr const char* kFileName = "config.json";

  // The --config file; empty goes back to the data folder's.
  static void UseFile(const std::string& path);
  static std::string FilePath();
  // The whole document; an empty object when the file is missing (quietly) or not a
  // JSON object (logged). Read once a run: again only when another file is named or
  // the file was written since, so its complaints are logged once.
  static Json Load();
  // Changes each time the document is read anew (for readers that keep what they
  // made of it).
  static unsigned Generation();

  // The "store" member: {"detailsPrefix", "applicationId", "developerPage"}; empty texts
  // where a member is missing.
  struct StoreLinks {
    std::string detailsPrefix, applicationId, developerPage;
  };
  static StoreLinks LoadStoreLinks();
};

}  // namespace engine

#pragma once
// The server's own documents: catalogue.json and banners.json of the served folder.
// Each is parsed once, when first asked for, and again only when its file changes
// (size, time or inode), so a request costs a look-up and a copy, never a parse.
// Parsed by nlohmann's map-based reader (ordered_json searches an object's members
// for every key it adds: quadratic in a file of many keys). Safe from any thread.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vkbackend {

class ServedDocuments {
 public:
  explicit ServedDocuments(std::string folder);

  // The catalogue answer for a game that holds version `since`: the songs newer than
  // it and the whole id lists. Nothing when catalogue.json is missing or no object.
  std::optional<std::string> CatalogueSince(long long since);
  // A slot's banner list as JSON text; "{}" when there is none.
  std::string Banners(const std::string& game, const std::string& slot);

  // What tells one version of a file from the next.
  struct Stamp {
    bool exists = false;
    std::int64_t size = 0, modifiedNs = 0, inode = 0;
    bool operator==(const Stamp&) const = default;
  };

 private:
  struct Catalogue {
    std::string version = "0";
    std::vector<std::pair<long long, std::string>> songs;  // version, JSON text
    std::string allIds = "[]", newIds = "[]";
  };
  template <class T>
  struct Cached {
    Stamp stamp;
    bool loaded = false;
    std::shared_ptr<const T> value;  // null when the file is unusable
  };

  template <class T, class Make>
  static std::shared_ptr<const T> Refresh(Cached<T>& cache, const std::string& path, Make make);
  std::shared_ptr<const Catalogue> CurrentCatalogue();
  std::shared_ptr<const nlohmann::json> CurrentBanners();

  const std::string folder_;
  std::mutex mutex_;
  Cached<Catalogue> catalogue_;
  Cached<nlohmann::json> banners_;
};

}  // namespace vkbackend

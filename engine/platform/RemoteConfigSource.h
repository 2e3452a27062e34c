#pragma once
// Remote configuration values by key, from a JSON object document such as
//   {"TBTAVIDEO": 5, "maColor": "#A0DDFF"}
// read from a file or handed over by a download. Not ready until a document
// has been accepted; a bad document leaves the previous values in place.
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

class RemoteConfigSource {
 public:
  // `origin` names the source in log lines. False (logged) when not a JSON object.
  bool LoadText(std::string_view text, const std::string& origin);
  // False (logged) when missing or bad.
  bool LoadFile(const std::string& path);
  bool IsReady() const;
  // Strings as they are; numbers and booleans as their JSON text; other kinds
  // and missing keys give `def`.
  std::string GetString(std::string_view key, std::string_view def) const;
  void Reset();

 private:
  mutable std::mutex mutex_;
  bool ready_ = false;
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine

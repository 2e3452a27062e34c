#pragma once
// The backend's catalogue answer read into what is to be stored: the songs by safe id with
// their records, the server's id lists and the version. Reading touches nothing shared, so
// a big catalogue is read on the transfer thread, off the frame.
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct CatalogueAnswer {
  std::string problem;  // why it is no catalogue; empty when it is one
  long long newVersion = 0;
  std::size_t songCount = 0;                               // elements of "list_songs"
  std::vector<std::pair<std::string, std::string>> songs;  // id, record text
  std::optional<std::vector<std::string>> allIds, newIds;
  std::vector<std::string> warnings;  // for the log, written on the main thread

  static CatalogueAnswer Read(const std::string& answer);
  // "3817 bytes, a JSON object": what the log says of a server's answer instead of the
  // answer itself.
  static std::string Describe(const std::string& answer);
};

#pragma once
// Lists of texts kept in files of the persistent data folder, one list per
// file: name N is the file "N.dat", no name is "gamedata.dat".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SaveDataStore {
 public:
  static constexpr const char* kDefaultName = "gamedata";

  static SaveDataStore& Instance();

  // False (logged) when the name is refused or the file could not be written;
  // the old file then stays as it was.
  bool Save(const std::vector<std::string>& value, std::optional<std::string_view> name);
  // nullopt when nothing readable is stored under the name.
  std::optional<std::vector<std::string>> Load(std::optional<std::string_view> name) const;

  // Full path for a name; empty (logged) when the name is not a safe file name.
  static std::string PathFor(std::optional<std::string_view> name);

 private:
  SaveDataStore() = default;
};

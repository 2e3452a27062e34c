// The backend's own catalogue and banner files: answered from one parse, parsed again
// when the file changes.
#include "tools/backend/ServedDocuments.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "TestWorld.h"

namespace vkbackend {
namespace {

using nlohmann::json;

void Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::trunc) << text;
}

// The song ids of a catalogue answer.
std::vector<std::string> SongIds(const std::string& answer) {
  std::vector<std::string> ids;
  const json doc = json::parse(answer);
  for (const auto& song : doc["list_songs"]) ids.push_back(song["song_id"]);
  return ids;
}

TEST(ServedDocumentsTest, TheCatalogueAnswersTheSongsNewerThanTheGamesVersion) {
  vktest::TempDir dir;
  Write(dir.path() + "/catalogue.json",
        R"({"version": 3, "list_songs": [{"song_id": "a", "version": 1}, {"song_id": "b"},
            {"song_id": "c", "version": 3}, {"song_id": "d", "version": "2"}],
            "list_all_song_ids": ["a", "b", "c", "d"], "list_new_song_ids": ["c"]})");
  ServedDocuments docs(dir.path());
  struct Case {
    long long since;
    std::vector<std::string> songs;
  };
  // A song without a usable version counts as version 1.
  const std::vector<Case> cases = {
      {0, {"a", "b", "c", "d"}}, {1, {"c"}}, {2, {"c"}}, {3, {}}, {-5, {"a", "b", "c", "d"}}};
  for (const auto& c : cases) {
    auto answer = docs.CatalogueSince(c.since);
    ASSERT_TRUE(answer) << c.since;
    EXPECT_EQ(SongIds(*answer), c.songs) << c.since;
    const json doc = json::parse(*answer);
    EXPECT_EQ(doc["new_version"], 3);
    EXPECT_EQ(doc["list_all_song_ids"].size(), 4u);
    EXPECT_EQ(doc["list_new_song_ids"], json::array({"c"}));
  }
}

TEST(ServedDocumentsTest, FilesAreParsedOnceAndAgainWhenTheyChange) {
  vktest::TempDir dir;
  const std::string path = dir.path() + "/catalogue.json";
  Write(path, R"({"version": 1, "list_songs": [{"song_id": "old"}]})");
  ServedDocuments docs(dir.path());
  ASSERT_TRUE(docs.CatalogueSince(0));
  EXPECT_EQ(SongIds(*docs.CatalogueSince(0)), std::vector<std::string>{"old"});
  struct stat before {};
  ASSERT_EQ(stat(path.c_str(), &before), 0);

  // Rewritten in place to the same size, its time put back: to the server it is the same
  // file, so the answer still comes from the first parse.
  Write(path, R"({"version": 1, "list_songs": [{"song_id": "new"}]})");
  const timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  EXPECT_EQ(SongIds(*docs.CatalogueSince(0)), std::vector<std::string>{"old"});

  // Any real change is read.
  struct Case {
    const char* name;
    std::string text;  // empty: the file is removed
    bool answered;
  };
  const std::vector<Case> cases = {
      {"a new song", R"({"version": 2, "list_songs": [{"song_id": "newer"}]})", true},
      {"no object", "[1, 2]", false},
      {"not JSON", "{\"version\": ", false},
      {"gone", "", false},
      {"back", R"({"list_songs": []})", true},
  };
  for (const auto& c : cases) {
    if (c.text.empty())
      std::remove(path.c_str());
    else
      Write(path, c.text);
    EXPECT_EQ(docs.CatalogueSince(0).has_value(), c.answered) << c.name;
  }
  EXPECT_EQ(json::parse(*docs.CatalogueSince(0))["new_version"], 0) << "no version: 0";
}

TEST(ServedDocumentsTest, BannersAreLookedUpByGameAndSlot) {
  vktest::TempDir dir;
  ServedDocuments docs(dir.path());
  EXPECT_EQ(docs.Banners("g", "s"), "{}") << "no file";
  Write(dir.path() + "/banners.json",
        R"({"g": {"s": {"list": [{"url": "u"}]}, "t": 5}, "h": [1]})");
  struct Case {
    const char* game;
    const char* slot;
    std::string answer;
  };
  const std::vector<Case> cases = {
      {"g", "s", R"({"list":[{"url":"u"}]})"},
      {"g", "t", "5"},
      {"g", "nothing", "{}"},
      {"h", "0", "{}"},
      {"nobody", "s", "{}"},
  };
  for (const auto& c : cases) EXPECT_EQ(docs.Banners(c.game, c.slot), c.answer) << c.game << c.slot;
}

}  // namespace
}  // namespace vkbackend

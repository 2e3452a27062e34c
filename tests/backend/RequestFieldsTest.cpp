// Reading the members of a request body the routes use.
#include "tools/backend/RequestFields.h"

#include <gtest/gtest.h>

#include <vector>

namespace vkbackend {
namespace {

TEST(RequestFieldsTest, ReadsTopLevelScalarsAndRefusesTheRest) {
  struct Case {
    const char* name;
    std::string text;
    bool ok;
    bool songData;
    std::string songId;
    long long version;
  };
  const std::string deep = std::string(65, '[') + std::string(65, ']');
  const std::vector<Case> cases = {
      {"song data", R"({"get_song_data":true,"song_id":"abc"})", true, true, "abc", 0},
      {"catalogue", R"({"get_all_song_data":true,"version":7,"id":1})", true, false, "", 7},
      {"decimal version", R"({"version":7.9})", true, false, "", 7},
      {"huge version", R"({"version":1e300})", true, false, "", 0},
      {"unsigned past int64", R"({"version":18446744073709551615})", true, false, "", 0},
      {"repeated key: last wins", R"({"song_id":"a","song_id":"b"})", true, false, "b", 0},
      {"wrong kinds read as defaults", R"({"get_song_data":"yes","song_id":5,"version":"7"})", true,
       false, "", 0},
      {"nested value is not a scalar", R"({"song_id":{"song_id":"x"},"get_song_data":true})", true,
       true, "", 0},
      {"nested members do not leak up", R"({"a":{"get_song_data":true,"song_id":"x"}})", true,
       false, "", 0},
      {"an array", R"([{"get_song_data":true}])", false, false, "", 0},
      {"a scalar", "true", false, false, "", 0},
      {"empty", "", false, false, "", 0},
      {"cut off", R"({"get_song_data":true,"song_id":"ab)", false, false, "", 0},
      {"trailing text", R"({"get_song_data":true} x)", false, false, "", 0},
      {"too deep", "{\"a\":" + deep + "}", false, false, "", 0},
  };
  for (const auto& c : cases) {
    RequestFields f;
    EXPECT_EQ(f.Read(c.text), c.ok) << c.name;
    EXPECT_EQ(f.Bool("get_song_data"), c.songData) << c.name;
    EXPECT_EQ(f.String("song_id"), c.songId) << c.name;
    EXPECT_EQ(f.Int("version"), c.version) << c.name;
  }
}

TEST(RequestFieldsTest, AFailedReadForgetsTheLastBody) {
  RequestFields f;
  ASSERT_TRUE(f.Read(R"({"song_id":"abc"})"));
  EXPECT_FALSE(f.Read(R"({"song_id":"x")"));
  EXPECT_EQ(f.String("song_id", "none"), "none");
}

}  // namespace
}  // namespace vkbackend

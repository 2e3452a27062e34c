/*
 * Checks which names IsOwnFileName reserves: the engine's own files, the same names with a suffix
 * added, and none of the song files that resemble them.
 */
#include "engine/storage/OwnFiles.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Analytics.h"
#include "engine/platform/config/DeploymentConfig.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

TEST(OwnFiles, EveryFileTheGameKeepsIsReservedWithItsCompanions) {
  for (std::string own :
       {std::string(engine::DeploymentConfig::kFileName),
        std::string(engine::Analytics::kRemoteConfigFileName),
        std::string(engine::Analytics::kFileName), std::string(engine::PlayerPrefs::kFileName),
        std::string("vellumkeys.log"), std::string("VellumKeys.png")}) {
    EXPECT_TRUE(engine::IsOwnFileName(own)) << own;
    EXPECT_TRUE(engine::IsOwnFileName(own + ".1")) << own;
    EXPECT_TRUE(engine::IsOwnFileName(own + "-journal")) << own;
  }
  EXPECT_TRUE(engine::IsOwnFileName("Config.JSON"));
}

TEST(OwnFiles, SongFilesAreNotReserved) {
  // These share a stem, a prefix or an extension with the game's files, so a match on the
  // beginning of the name alone would refuse songs.
  for (const char* name : {"config-hard.json", "configs.json", "tutorial.json", "prefs.json",
                           "anh-tung_tieng-dan-lua-hard.json", "vellumkeys-cover.png"})
    EXPECT_FALSE(engine::IsOwnFileName(name)) << name;
}

}  // namespace

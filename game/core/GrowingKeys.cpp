#include "game/core/GrowingKeys.h"

#include "engine/storage/PlayerPrefs.h"

void RegisterGrowingKeys() {
  using engine::PlayerPrefs;
  using Growth = PlayerPrefs::Growth;
  // Bests (songs, weeks and stars share "high_score_"), unlocks and flags set once.
  for (const char* key :
       {"high_score_", "high_number", "unlock_song_", "unlock_ball_", "current-week-unlock",
        "setup_song_data_version", "tutorial", "Rated", "init_player_coin_status", "click_ads_"})
    PlayerPrefs::MergeGrowing(key, Growth::Highest);
  // Counters: every launch, song played, song unlocked and ad watched counts.
  for (const char* key :
       {"number_time_play_game", "number_time_play_song", "total_number_song_unlock", "ads_song_"})
    PlayerPrefs::MergeGrowing(key, Growth::Count);
}

// The play session's view of the live level controller.
#include "game/gameplay/LevelController.h"

namespace {

// Holds no state of its own: each call goes to the live controller again, so a session object kept
// after that controller is destroyed still answers, with no song, index 0, normal difficulty or
// false.
class LevelSession : public ISessionLevel {
 public:
  std::optional<Song> currentSong() const override {
    return LevelController::ins ? LevelController::ins->GetCurrentSong() : std::nullopt;
  }
  int currentSongId() const override {
    return LevelController::ins ? LevelController::ins->currentSongId : 0;
  }
  DifficultMode difficulty() const override {
    return LevelController::ins ? LevelController::ins->gameDifficultMode : DifficultMode::normal;
  }
  bool isStoryMode() const override {
    return LevelController::ins && LevelController::ins->gameMode == GameMode::StoryMode;
  }
  bool isSwapCharacter() const override {
    return LevelController::ins && LevelController::ins->isSwapCharacter;
  }
  // Without a live controller the new value is dropped, as is a score passed to AddScore; nothing
  // is kept for a later controller.
  void SetSwapCharacter(bool on) override {
    if (LevelController::ins) LevelController::ins->isSwapCharacter = on;
  }
  void AddScore(int score) override {
    if (LevelController::ins) LevelController::ins->AddScore(score);
  }
  std::optional<Song> NextSong() override {
    return LevelController::ins ? LevelController::ins->NextSong() : std::nullopt;
  }
  std::optional<Song> PreviousSong() override {
    return LevelController::ins ? LevelController::ins->PreviousSong() : std::nullopt;
  }
  bool CanUnlockSong() const override {
    return LevelController::ins && LevelController::ins->CanUnlockSong();
  }
};

}  // namespace

// Each call makes a new object, but all of them read and write the same controller, so callers
// need not share one.
std::shared_ptr<ISessionLevel> LevelController::Session() {
  return std::make_shared<LevelSession>();
}

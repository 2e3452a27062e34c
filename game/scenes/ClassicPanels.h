#pragma once
// The classic screen's panels over its song list: the ball store, the tutorial pages, the
// rating question, the rank board and the nick name panel. The screen's buttons call these
// entry points; the back key closes the topmost open panel first.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

class StoreController;
class Tutorial;
class RatePopup;
class UserUpdateController;
class PlayerRankBoard;
class GameStatic;

class ClassicPanels : public engine::Component {
 public:
  engine::Ref<StoreController> store;
  engine::Ref<Tutorial> tutorial;
  engine::Ref<RatePopup> ratePopup;
  engine::Ref<UserUpdateController> namePanel;
  engine::Ref<engine::GameObject> rankBoard;
  engine::Ref<PlayerRankBoard> playerRow;
  // Opens the tutorial on the screen's first start when it was never seen.
  bool tutorialOnFirstVisit = true;

  void Start() override;

  // Help button: remembers that the tutorial was seen, then shows its pages.
  void showTutorial();
  // The first visit to the screen opens the tutorial by itself.
  void ShowTutorialOnFirstVisit();
  void openStore();
  // The player's row: their name, place and stars earned over all songs.
  void openRankBoard();
  void closeRankBoard();
  // The name panel, filled with the stored name or "Player" and the account id.
  void openNamePanel();
  // The board's sign-in failed (no local account): says so and opens the name panel; the name
  // the player confirms signs them in and opens the board.
  void signInWithName();
  // The back key: closes the topmost open panel; false when none was open.
  bool closeTopPanel();

  // Hands the panels to the global state that the other screens reach them through.
  void PublishTo(GameStatic& state) const;

  // A name the panel accepted.
  void OnNameChanged(const std::string& name);

  static constexpr const char* kSignInFailedMessage =
      "Chưa đăng nhập được: hãy đặt tên người chơi để xem bảng xếp hạng!";

 private:
  void RefreshPlayerRow();
  bool signingIn_ = false;
};

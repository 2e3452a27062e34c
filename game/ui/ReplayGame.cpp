/*
 * Gives a lost run a last chance: enabling the screen starts a count-down, its end asks for a
 * rewarded ad, and the ad's outcome either revives the session or ends the game. The session and
 * the loading overlay are looked up when an outcome arrives, because the screen is hidden as soon
 * as the ad has been asked for.
 */
#include "game/ui/ReplayGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/AlphaLoading.h"
#include "game/core/AudioManager2.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/GameUI.h"

namespace {

GameController* Session() {
  return GameUI::Session();
}

void EndOverlay() {
  if (AlphaLoading::HasInstance()) AlphaLoading::Instance()->EndLoading();
}

void EndGame() {
  if (GameController* gc = Session())
    gc->gameOver();
  else
    engine::Log::Warning("ReplayGame: no play session to end");
}

}  // namespace

void ReplayGame::OnEnable() {
  engine::Ref<ReplayGame> self(this);
  if (txtCountDown)
    txtCountDown->StartRun(
        kCountDownSeconds,
        [self](bool done) {
          if (self) self->OnCountDownEnd(done);
        },
        [](int) {});
  // Checked after the count-down has started, so that Skip also stops it; without a ready ad the
  // game ends at once.
  if (!ads.IsRewardedInterstitialAdReady()) Skip();
}

void ReplayGame::OnDisable() {
  // Hidden by any road: its count-down must not later ask for an ad.
  if (txtCountDown) txtCountDown->Stop();
}

void ReplayGame::OnCountDownEnd(bool /*unused*/) {
  ShowAdsRewardToRevival();
  gameObject()->SetActive(false);
}

void ReplayGame::ShowAdsRewardToRevival() {
  // The callbacks capture this local copy and not the component, so they do not depend on the
  // screen's lifetime.
  RewardAds ads = this->ads;
  ads.ShowRewardedInterstitialAd(
      [ads] {
        // Passed on to run once the ad has closed, or called directly when there is no session
        // left to revive.
        auto revived = [] {
          EndOverlay();
          AudioManager2::Instance()->StopBGM();
        };
        GameController* gc = Session();
        if (!gc) {
          revived();
          return;
        }
        // The run goes on only once the ad has closed, never behind it.
        gc->RevivalWhenAdClosed([ads] { return ads.IsRewardedInterstitialOnScreen(); }, revived);
      },
      [] {
        EndGame();
        EndOverlay();
      },
      [] {
        EndGame();
        EndOverlay();
      });
}

void ReplayGame::Skip() {
  gameObject()->SetActive(false);
  EndGame();
  if (txtCountDown) txtCountDown->Stop();
}

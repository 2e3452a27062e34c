/*
 * Brings up the services in a fixed order, the level controller first. That block and the ad
 * manager's are guarded by static pointers and skipped on later calls, while the other services
 * are reached through their own accessors on every call.
 */
#include "game/scenes/RunServices.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/config/DeploymentConfig.h"
#include "game/catalogue/ListSongController.h"
#include "game/catalogue/OnlineServices.h"
#include "game/core/AudioManager2.h"
#include "game/core/GameConstants.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/SongData.h"
#include "game/services/AdsManager.h"
#include "game/services/AppTrackingController.h"
#include "game/ui/BackKeyManager.h"
#include "game/ui/SaveFailureNotice.h"
#include "game/ui/TouchGuardManager.h"

void EnsureRunServices() {
  // Nothing here assigns `ins`, so the guard relies on the component setting it. The store links
  // are read inside the same guard and are therefore set only along with a new controller.
  if (!LevelController::ins) {
    const auto links = engine::DeploymentConfig::LoadStoreLinks();
    GameConstants::SetStoreLinks(links.detailsPrefix, links.applicationId, links.developerPage);
    auto songs = std::make_shared<SongData>(SongData::LoadFromContent());
    // An empty list is logged but does not stop the start: the controller still receives it.
    if (songs->listSong.empty()) engine::Log::Error("The built-in song list is empty");
    engine::GameObject* go = engine::GameObject::Create("LevelController");
    auto* level = go->AddComponent<LevelController>();
    level->songData = songs;
    level->catalogue = ListSongController::Catalogue();
  }
  AudioManager2::Instance();
  if (!AdsManager::ins) {
    // Consent, where a platform asks for it, comes before the ad networks start.
    engine::GameObject* ads = engine::GameObject::Create("AdsManager");
    ads->AddComponent<AppTrackingController>()->StartTracking();
    ads->AddComponent<AdsManager>();
  }
  BackKeyManager::Instance();
  TouchGuardManager::Instance();
  OnlineServices::EnsureStarted();
  SaveFailureNotice::Instance();
}

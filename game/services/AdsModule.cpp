/*
 * Puts one advertisement into the panel, by one of two paths. loadAds filters a JSON list, picks
 * an entry at random, downloads its picture when no cached file exists and leaves the rest to
 * ShowRoutine, while show steps through the local pictures with a counter kept in PlayerPrefs.
 * Both paths end in ShowPanel and leave the chosen address in url, which onClickDownload opens.
 * loadAds returns true once an entry is picked, before its picture is on screen.
 */
#include "game/services/AdsModule.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/OwnFiles.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SafeName.h"
#include "engine/text/Utf8.h"
#include "game/catalogue/ImageDownloader.h"
#include "game/services/HouseAdList.h"
#include "game/services/NetworkLinks.h"
#include "game/ui/LinkOpening.h"

using engine::Json;
using engine::JsonView;
using engine::Log;
using engine::PlayerPrefs;

void AdsModule::cacheAds(const Json& list) {
  PlayerPrefs::SetString(kListKey, list.View().Dump());
  PlayerPrefs::Save();
}

Json AdsModule::getListAds() {
  const std::string text = PlayerPrefs::GetString(kListKey, "");
  if (text.empty()) return Json::Array();
  Json list = Json::Parse(text);
  // Stored text that parses to something other than an array counts as no ads, so callers can
  // count and index the result.
  return list.View().IsArray() ? list : Json::Array();
}

Json AdsModule::getListAdsNotClicked() {
  return Json::Array();
}

Json AdsModule::UsableAds(JsonView list) {
  return HouseAdList::Usable(list);
}

bool AdsModule::loadAds() {
  return loadAds(getListAdsNotClicked().View());
}

bool AdsModule::loadAds(JsonView given) {
  // Entries the panel could not show are passed over before the pick, not after it.
  const Json list = UsableAds(given);
  const int count = static_cast<int>(list.View().Size());
  Log::Info("List ads size " + std::to_string(count));
  if (count < 1) return false;
  JsonView ad = list.View()[engine::Random::Range(0, count)];
  const std::string link = ad["url"].String();
  ads_id = ad["id"].Int();
  const std::string imageUrl = NetworkLinks::FileStoreAddress(ad["img_url"].String());
  const std::string imagePath = ad["image_id"].String() + ".png";
  if (nameAds) nameAds->SetText(engine::utf8::Clip(ad["name"].String(), kMaxNameChars));
  if (desAds) desAds->SetText(engine::utf8::Clip(ad["description"].String(), kMaxDescriptionChars));
  // The download may finish after this component is gone, so the callback holds a Ref and tests
  // it.
  engine::Ref<AdsModule> self(this);
  // The cache goes by image_id alone: a new img_url under an old image_id is not fetched while the
  // old file exists.
  if (ImageDownloader::isFileExist(imagePath)) {
    StartRoutine(ShowRoutine(imagePath, link));
  } else {
    Log::Info("downLoadUrl :: " + imageUrl);
    // The success flag is ignored because ShowRoutine finds out for itself: without a loadable
    // picture it stops before opening the panel.
    ImageDownloader::download(imageUrl, imagePath, "image", [self, imagePath, link](bool) {
      if (self) self->StartRoutine(self->ShowRoutine(imagePath, link));
    });
  }
  url = link;
  return true;
}

// Both strings are taken by value, so the routine owns its copies across the waits.
engine::Routine AdsModule::ShowRoutine(std::string imagePath, std::string link) {
  co_await engine::NextFrame();
  auto sprite = ImageDownloader::loadSprite(imagePath);
  if (!sprite) {
    Log::Info("imgSprite is null");
    co_return;
  }
  // Shown once its pixels are decoded (on a worker), so the frame never waits for them.
  auto texture = sprite->texture;
  auto decoded = engine::WaitUntil([texture] { return texture->readyToDraw(); });
  co_await decoded;
  // A downloaded ad keeps its own picture and link, unlike the local rotation.
  if (imgAds) imgAds->sprite = sprite;
  // Set again because a show() during the wait would have put a local link in url.
  url = link;
  ShowPanel();
}

void AdsModule::show() {
  // Also keeps the two modulo steps below from dividing by zero.
  if (listLocalAds.empty() || listLocalUrl.empty()) return;
  if (listLocalAds.size() != listLocalUrl.size())
    Log::Error("ERROR LIST IMAGE AND URL COUNT. SHould be equal");
  // The first showing uses index 1, not 0: with two pictures the order is 1 % 2 = 1, then 2 % 2 =
  // 0.
  const int index = PlayerPrefs::GetInt(kLocalIndexKey, 0) + 1;
  PlayerPrefs::SetInt(kLocalIndexKey, index);
  PlayerPrefs::Save();
  localAdIndex = index;
  if (imgAds) imgAds->sprite = listLocalAds[index % listLocalAds.size()];
  url = listLocalUrl[index % listLocalUrl.size()];
  ShowPanel();
}

void AdsModule::ShowPanel() {
  if (container) container->SetActive(true);
  if (!gButtonClose) return;
  // With the module inactive the button appears at once and no timer is started.
  if (!gameObject()->activeInHierarchy()) {
    gButtonClose->SetActive(true);
    return;
  }
  // The close button comes late, so the panel is seen first.
  gButtonClose->SetActive(false);
  engine::Ref<engine::GameObject> close = gButtonClose;
  // The button is passed as a parameter, not captured: parameters are copied into the coroutine,
  // while captures die with the temporary lambda at the end of this statement.
  StartRoutine([](engine::Ref<engine::GameObject> button) -> engine::Routine {
    co_await engine::WaitForSeconds(kCloseDelay);
    if (button) button->SetActive(true);
  }(close));
}

void AdsModule::hide() {
  if (container) container->SetActive(false);
}

void AdsModule::onClickDownload() {
  hide();
  link_opening::TellIfNotOpened(NetworkLinks::Open(url, "AdsModule"));
}

/*
 * Fills banner slots from one list that they share. The first slot allowed to load sends the
 * request, and the answer lands in the static bannerList. Each slot polls that list in Update and
 * applies the first entry matching its gameId and id, once. The in-flight flag and retry time are
 * shared as well, so whichever slot updates first after the wait asks again for all of them.
 */
#include "game/services/BannerAds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/config/OnlineSettings.h"
#include "engine/time/Time.h"
#include "game/catalogue/GSHelper.h"
#include "game/catalogue/ImageDownloader.h"
#include "game/core/GameConstants.h"
#include "game/services/NetworkLinks.h"
#include "game/ui/LinkOpening.h"

namespace {

// One request at a time for the whole run; after a failure the next may go at this time.
bool inFlight = false;
// Negative means no retry is due.
double retryAt = -1;

}  // namespace

void BannerAds::ResetRun() {
  bannerList.reset();
  requested = false;
  inFlight = false;
  retryAt = -1;
}

void BannerAds::Start() {
  if (!isLoadFromServer || GameConstants::bannerFromServer <= 0) return;
  gameId = engine::OnlineSettings::Load().appId + ".Android";
  if (!requested) Request();
  requested = true;
}

void BannerAds::Request() {
  inFlight = true;
  GSHelper::Instance()->RQGetAdsData(gameId, id, [](std::optional<BannerDataList> answer) {
    inFlight = false;
    if (answer) {
      bannerList = std::move(answer->list);
    } else {
      // A failure at 100 s allows the next request from 160 s.
      retryAt = engine::Time::realtimeSinceStartup() + kRetrySeconds;
      engine::Log::Info("BannerAds: no banner list yet; asking again later");
    }
  });
}

void BannerAds::Update() {
  if (!bannerList) {
    // A failed answer is not the last word for this run.
    if (requested && !inFlight && retryAt >= 0 && isLoadFromServer &&
        engine::Time::realtimeSinceStartup() >= retryAt) {
      // Cleared here, with inFlight set in Request, so another slot updating in the same frame
      // does not send a second request.
      retryAt = -1;
      Request();
    }
    return;
  }
  if (applied) return;
  // Set before the search, so a slot without a matching entry is settled too and does not search
  // on each frame.
  applied = true;
  if (!isActiveAndEnabled() || bannerList->empty()) return;
  for (const BannerData& entry : *bannerList) {
    if (entry.gameId != gameId || entry.adsId != id) continue;
    if (gShow) gShow->SetActive(true);
    SetData(entry);
    return;
  }
  if (gShow) gShow->SetActive(false);
}

void BannerAds::SetData(const BannerData& entry) {
  url = entry.url;
  if (text) text->SetText(entry.text);
  // Without a picture address the caption and link still change, and the slot keeps the sprite it
  // has.
  if (entry.imageUrl.empty()) return;
  engine::Ref<BannerAds> self(this);
  const std::string name = id;
  // Downloaded without a look at the cache: the file is named after the slot, so a stored one may
  // hold an earlier banner's picture.
  ImageDownloader::download(NetworkLinks::FileStoreAddress(entry.imageUrl), name, "image",
                            [self, name](bool ok) {
                              if (ok && self) self->StartRoutine(self->ShowPicture(name));
                            });
}

engine::Routine BannerAds::ShowPicture(std::string name) {
  auto sprite = ImageDownloader::loadSprite(name);
  if (!sprite) co_return;
  // Put up once its pixels are decoded (on a worker), so the frame never waits for them.
  auto texture = sprite->texture;
  auto decoded = engine::WaitUntil([texture] { return texture->readyToDraw(); });
  co_await decoded;
  if (image) image->sprite = sprite;
}

void BannerAds::OnClick() {
  link_opening::TellIfNotOpened(NetworkLinks::Open(url, "BannerAds"));
  // Counted whether or not the link opened.
  engine::Analytics::DesignEvent("BannerAds:Click-" + id);
}

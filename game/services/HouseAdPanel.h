#pragma once
// The house-ad panel of the home screen, and what decides when it shows: every few visits to
// the home screen, with an ad from the stored list when it has one, else the next local ad.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/net/HttpTypes.h"
#include "engine/routine/Routine.h"
#include "game/services/AdsModule.h"

class HouseAdsOnHome : public engine::Component {
 public:
  static constexpr int kEveryVisits = 3;
  static constexpr const char* kListFile = "house_ads.json";
  static constexpr std::size_t kMaxListBytes = 256u << 10;

  engine::Ref<AdsModule> module;

  void Start() override;
  // The stored list refreshed from the file store (when one is configured).
  static void RefreshList();
  static bool ShowsOnVisit(int visit) { return visit > 0 && visit % kEveryVisits == 0; }

 private:
  engine::Routine ShowLater();
  static engine::Routine FetchList(engine::HttpRequest request);
};

namespace house_ad_panel {

// Hidden until shown; its local ads are the content's posters linking to the game's own pages.
AdsModule* Build(engine::Transform* parent);

}  // namespace house_ad_panel

#pragma once
// The game's own advertisements in a panel: one picked at random from the stored house-ad list
// (its picture downloaded and cached), or the local ones in turn, one step on every showing.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/json/Json.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class AdsModule : public engine::Component {
 public:
  static constexpr const char* kListKey = "list_ads";
  static constexpr const char* kLocalIndexKey = "AdModule_indexLocalAds";
  static constexpr float kCloseDelay = 2.0f;
  // A server's name and description are cut to what the panel can show.
  static constexpr std::size_t kMaxNameChars = 60;
  static constexpr std::size_t kMaxDescriptionChars = 240;

  engine::Ref<engine::GameObject> container;
  engine::Ref<engine::GameObject> gButtonClose;
  engine::Ref<engine::ui::Image> imgAds;
  engine::Ref<engine::ui::Text> nameAds, desAds;
  std::vector<engine::SpriteRef> listLocalAds;
  std::vector<std::string> listLocalUrl;

  std::string url;
  int ads_id = 0;
  static inline int localAdIndex = -1;

  static void cacheAds(const engine::Json& list);
  static engine::Json getListAds();
  static engine::Json getListAdsNotClicked();
  // The entries a panel can show: an id, a picture address, a safe picture name and an
  // https link.
  static engine::Json UsableAds(engine::JsonView list);

  bool loadAds();
  bool loadAds(engine::JsonView list);
  void show();
  void hide();
  void onClickDownload();

 private:
  engine::Routine ShowRoutine(std::string imagePath, std::string link);
  void ShowPanel();
};

#pragma once
// A slot on a screen for the game's own banner (picture, caption, link), filled from the
// backend's banner list. The list is asked for once per run; after a failed answer it is
// asked again a while later.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/catalogue/BannerDataList.h"

class BannerAds : public engine::Component {
 public:
  static constexpr float kRetrySeconds = 60;

  engine::Ref<engine::GameObject> gShow;
  std::string id;
  engine::Ref<engine::ui::Image> image;
  engine::Ref<engine::ui::Text> text;
  bool isLoadFromServer = true;

  std::string url;
  std::string gameId;
  bool applied = false;

  // Shared by every slot for the whole run.
  static inline std::optional<std::vector<BannerData>> bannerList;
  static inline bool requested = false;

  void Start() override;
  void Update() override;
  void SetData(const BannerData& entry);
  void OnClick();

  // A new run (tests).
  static void ResetRun();

 private:
  void Request();
  engine::Routine ShowPicture(std::string name);
};

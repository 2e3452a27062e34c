/*
 * Decides when the home screen shows a house ad, keeps the stored list fresh and builds the panel.
 * Start sets off two independent things: a download that replaces the stored list, and ShowLater,
 * which reads that list one frame later without waiting for the download. A list that arrives
 * after that read serves a later visit. Build wires an AdsModule to its picture, texts, buttons
 * and local ads, and HouseAdsOnHome uses it through its module reference.
 */
#include "game/services/HouseAdPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/Web.h"
#include "engine/platform/config/OnlineSettings.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/GameUtils.h"
#include "game/ui/PlayCounters.h"
#include "game/ui/UiArt.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
namespace ui = engine::ui;

void HouseAdsOnHome::Start() {
  RefreshList();
  StartRoutine(ShowLater());
}

engine::Routine HouseAdsOnHome::ShowLater() {
  // After the home screen has counted this visit.
  co_await engine::NextFrame();
  // Visits 3 and 6 go on, visits 4 and 5 stop here.
  if (!module || !ShowsOnVisit(PlayCounters::Get(PlayCounters::kTimesPlayedGame))) co_return;
  // The local ad steps in only when the stored list has no usable entry: loadAds answers before
  // the picture is fetched, so a failed download does not lead to show().
  if (!module->loadAds(AdsModule::getListAds().View())) module->show();
}

void HouseAdsOnHome::RefreshList() {
  const std::string store = engine::OnlineSettings::Load().fileStoreUrl;
  if (store.empty()) return;
  engine::HttpRequest request;
  request.url = store + "/" + kListFile;
  // 256u << 10 is 262144 bytes.
  request.maxResponseBytes = kMaxListBytes;
  // Started through RoutineStarter because this method is static and has no component of its own
  // to run the routine on.
  RoutineStarter::StartRoutine(FetchList(std::move(request)));
}

engine::Routine HouseAdsOnHome::FetchList(engine::HttpRequest request) {
  std::shared_ptr<engine::WebFetch> fetch = engine::Web::Fetch(std::move(request));
  // The wait shares ownership of the fetch, and the result is read only after done turns true.
  auto answered = engine::WaitUntil([fetch] { return fetch->done; });
  co_await answered;
  // Offline is an ordinary state for a phone game: the stored list stays.
  if (fetch->result.outcome != engine::HttpOutcome::Ok) {
    engine::Log::Info(std::string("House ads: list not fetched (") +
                      engine::HttpOutcomeName(fetch->result.outcome) + "); the stored one stays");
    co_return;
  }
  engine::Json list = engine::Json::Parse(fetch->result.body);
  // Only the outer shape is checked before the stored list is overwritten. Single entries are
  // judged later, when loadAds filters them.
  if (list.View().IsArray()) {
    AdsModule::cacheAds(list);
  } else {
    engine::Log::Warning("House ads: the downloaded list is not a list; the stored one stays");
  }
}

namespace house_ad_panel {
namespace {

engine::RectTransform* R(GameObject* go) {
  // Gives null for an object with a plain Transform. The callers below use the result unchecked,
  // so pass only objects made by CreateUiObject.
  return dynamic_cast<engine::RectTransform*>(go->transform());
}

GameObject* Box(const std::string& name, Transform* parent, Vec2 pos, Vec2 size) {
  GameObject* go = ui::CreateUiObject(name, parent);
  R(go)->SetSizeDelta(size);
  R(go)->SetAnchoredPosition(pos);
  return go;
}

ui::Text* Label(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, int fontSize,
                Color color) {
  auto* text = Box(name, parent, pos, size)->AddComponent<ui::Text>();
  text->fontSize = fontSize;
  text->alignment = ui::TextAnchor::MiddleCenter;
  text->color = color;
  text->raycastTarget = false;
  return text;
}

ui::Button* Press(const std::string& name, Transform* parent, const std::string& art, Vec2 pos,
                  Vec2 size, const std::string& caption, std::function<void()> onClick) {
  GameObject* go = Box(name, parent, pos, size);
  auto* image = go->AddComponent<ui::Image>();
  // If the art does not load, the button falls back to a flat green and can still be seen.
  image->sprite = ui_art::Sprite(art);
  // Darkened so the white caption reads on it.
  image->color = image->sprite ? ui_art::ButtonTint(art) : Color::FromBytes(40, 110, 60);
  auto* button = go->AddComponent<ui::Button>();
  button->targetGraphic = image;
  button->onClick.Add(std::move(onClick));
  // A button without a caption, such as the close button with its icon, gets no text child.
  if (!caption.empty())
    Label("Text", go->transform(), {0, 4}, size, 34, Color::White())->SetText(caption);
  return button;
}

}  // namespace

// The holder with the AdsModule stays active and only its "Container" child is shown and hidden.
// This matters to ShowPanel, which delays the close button only while the module's own object is
// active.
AdsModule* Build(Transform* parent) {
  GameObject* holder = ui::CreateUiObject("AdsModule", parent);
  R(holder)->StretchToParent();
  auto* module = holder->AddComponent<AdsModule>();

  GameObject* cover = ui::CreateUiObject("Container", holder->transform());
  R(cover)->StretchToParent();
  cover->AddComponent<ui::Image>()->color = Color(0, 0, 0, 0.75f);
  Transform* c = cover->transform();
  auto* panel = Box("Panel", c, {0, 0}, {600, 720})->AddComponent<ui::Image>();
  panel->sprite = engine::Sprite::LoadContent("Sprites/UI/panel");
  if (!panel->sprite) panel->color = Color::FromBytes(42, 32, 78);
  panel->raycastTarget = false;
  auto* picture = Box("Picture", c, {0, 120}, {560, 315})->AddComponent<ui::Image>();
  // The box is 16:9 (560 by 315); a picture of another shape keeps its proportions instead of
  // being stretched to fill it.
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  module->imgAds = picture;
  module->nameAds = Label("Name", c, {0, -90}, {540, 56}, 40, Color::FromBytes(255, 216, 90));
  module->desAds = Label("Description", c, {0, -150}, {540, 60}, 28, Color::White());
  // The button callbacks hold this Ref and test it, so a press after the module is gone does
  // nothing.
  engine::Ref<AdsModule> ref(module);
  Press("DownloadButton", c, "button_green", {0, -260}, {320, 104}, "T\xe1\xba\xa3i ngay", [ref] {
    if (ref) ref->onClickDownload();
  });
  // The whole button object is kept, not just the Button component, because ShowPanel switches it
  // off and on.
  GameObject* close = Press("CloseButton", c, "icon_close", {244, 304}, {80, 80}, "", [ref] {
                        if (ref) ref->hide();
                      })->gameObject();
  module->container = cover;
  module->gButtonClose = close;
  // Pictures and links are paired by position, as show() uses one index for both: house_ad_0 opens
  // storeLink and house_ad_1 opens developerPageLink. A new picture needs its link at the same
  // place in the second list.
  module->listLocalAds = {engine::Sprite::LoadContent("Sprites/HouseAds/house_ad_0"),
                          engine::Sprite::LoadContent("Sprites/HouseAds/house_ad_1")};
  module->listLocalUrl = {GameConstants::storeLink, GameConstants::developerPageLink};
  cover->SetActive(false);
  return module;
}

}  // namespace house_ad_panel

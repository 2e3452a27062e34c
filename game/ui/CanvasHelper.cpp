/*
 * Fits UI roots to the screen and its safe area. The CanvasHelper instances share a static list
 * and the last seen resolution and safe area; the first in the list polls the screen each frame,
 * raises the resolution event and has every live instance set its anchors again. The other
 * components adjust once at start or awake: one picks the scaler's match, two shift a header or
 * footer on notched phones.
 */
#include "game/ui/CanvasHelper.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Graphic.h"
#include "game/core/GameUtils.h"

namespace {

engine::Vec2 ScreenSize() {
  return {static_cast<float>(engine::Screen::width()),
          static_cast<float>(engine::Screen::height())};
}

std::string Str(engine::Vec2 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
}

}  // namespace

void CanvasHelper::ResetForTests() {
  instances_.clear();
  isLandscape_ = false;
  screenChangeVarsInitialized_ = false;
  lastResolution_ = {};
  lastSafeArea_ = {};
  onOrientationChange.Clear();
  onResolutionChange.Clear();
}

// Registers the instance once and looks for "SafeArea" among direct children only, taking the
// first. The first instance to wake records the current screen as the baseline, so the first
// Update reports no change.
void CanvasHelper::Awake() {
  std::erase_if(instances_, [](const engine::Ref<CanvasHelper>& h) { return !h; });
  if (std::none_of(instances_.begin(), instances_.end(),
                   [this](const engine::Ref<CanvasHelper>& h) { return h.get() == this; }))
    instances_.emplace_back(this);
  canvas_ = GetComponent<engine::ui::Canvas>();
  rectTransform_ = engine::ui::EnsureRectTransform(gameObject());
  engine::Transform* safe = nullptr;
  for (int i = 0; i < transform()->childCount(); ++i)
    if (transform()->GetChild(i)->name() == "SafeArea") {
      safe = transform()->GetChild(i);
      break;
    }
  safeAreaTransform_ = dynamic_cast<engine::RectTransform*>(safe);
  if (!screenChangeVarsInitialized_) {
    lastResolution_ = ScreenSize();
    lastSafeArea_ = engine::Screen::safeArea();
    screenChangeVarsInitialized_ = true;
  }
}

void CanvasHelper::OnDestroy() {
  std::erase_if(instances_,
                [this](const engine::Ref<CanvasHelper>& h) { return !h || h.get() == this; });
}

// Anchors are fractions of the parent, so the pixel area is divided by the canvas size in pixels.
// For a 1000 x 2000 canvas and a safe area at (0, 100) sized 1000 x 1800, they become (0, 0.05)
// and (1, 0.95).
void CanvasHelper::ApplySafeArea() {
  engine::RectTransform* safe = safeAreaTransform_.get();
  engine::RectTransform* root = rectTransform_.get();
  if (!safe || !root) return;
  if (engine::ui::Canvas* c = canvas_.get()) c->UpdateRoot();
  // The canvas in pixels: its rectangle times its scale.
  engine::Rect r = root->rect();
  float W = r.width * root->lossyScale().x, H = r.height * root->lossyScale().y;
  if (W <= 0 || H <= 0) return;  // not laid out yet: no area to divide by
  engine::Rect area = engine::Screen::safeArea();
  safe->SetAnchorMin({area.x / W, area.y / H});
  safe->SetAnchorMax({(area.x + area.width) / W, (area.y + area.height) / H});
}

void CanvasHelper::ResolutionChanged(engine::Vec2 resolution) {
  // Stored before the event is raised, so the same size is not reported again on the next frame.
  lastResolution_ = resolution;
  isLandscape_ = resolution.y < resolution.x;
  onResolutionChange.Invoke();
}

void CanvasHelper::SafeAreaChanged(engine::Rect area) {
  lastSafeArea_ = area;
  // Loops over a copy, so a change to the shared list during the calls cannot invalidate the
  // iteration.
  auto snapshot = instances_;
  for (auto& h : snapshot)
    if (h) h->ApplySafeArea();
}

// Dead entries are dropped first, so when the watcher goes away the next instance moves to the
// front and takes over. The last values are static, so a change that falls between the two is
// still noticed.
void CanvasHelper::Update() {
  std::erase_if(instances_, [](const engine::Ref<CanvasHelper>& h) { return !h; });
  if (instances_.empty() || instances_.front().get() != this) return;
  engine::Vec2 size = ScreenSize();
  if (size != lastResolution_) ResolutionChanged(size);
  // A window can change its safe area too, so this is watched on every platform.
  engine::Rect area = engine::Screen::safeArea();
  if (!(area == lastSafeArea_)) SafeAreaChanged(area);
}

// Taken from the first live instance that has a rectangle; zero when there is none.
engine::Vec2 CanvasHelper::GetCanvasSize() {
  for (auto& h : instances_)
    if (h && h->rectTransform_) return h->rectTransform_->sizeDelta();
  return {};
}

// Falls back to the canvas size when no live instance has a safe-area panel.
engine::Vec2 CanvasHelper::GetSafeAreaSize() {
  for (auto& h : instances_) {
    if (!h || !h->safeAreaTransform_) continue;
    // The panel stretches between its anchors, so its size is its rectangle, not its size delta.
    engine::Rect r = h->safeAreaTransform_->rect();
    return {r.width, r.height};
  }
  return GetCanvasSize();
}

engine::Vec2 CanvasScaleMatchModifier::GetScreenSize() {
  return ScreenSize();
}

// Scales the screen to the design's width and compares heights. With a 640 x 1137.8 design, a 1000
// x 2000 screen gives 1280, tall enough, so width is matched (0); a 1536 x 2048 screen gives
// 853.3, too short, so height is matched (1). A screen without width gives 0 and avoids the
// division.
float CanvasScaleMatchModifier::MatchFor(engine::Vec2 screen, engine::Vec2 design) {
  if (screen.x <= 0) return 0;
  return design.y > screen.y * design.x / screen.x ? 1.0f : 0.0f;
}

void CanvasScaleMatchModifier::UpdateMatch() {
  if (!scaler_) scaler_ = GetComponent<engine::ui::CanvasScaler>();
  engine::Vec2 size = GetScreenSize();
  // An unchanged width returns here, which spares the forced update of the canvases.
  if (size.x == lastScreenWidth) return;
  lastScreenWidth = size.x;
  if (scaler_) scaler_->matchWidthOrHeight = MatchFor(size, designSize);
  engine::ui::Canvas::ForceUpdateCanvases();
}

void IphoneXTop::Start() {
  if (!DeviceModel::IsNotchedPhone() || !canvas) return;
  engine::Rect area = engine::Screen::safeArea();
  float screenH = static_cast<float>(engine::Screen::height());
  // The share of the screen above the safe area, then turned into canvas units. With a screen
  // height of 2000 and a safe area ending at 1900 it is 0.05, so a canvas 1200 high gets a margin
  // of 60.
  float percent = 1 - (area.y + area.height) / screenH;
  float margin = percent * canvas->rect().height;
  engine::Log::Info("Iphone X detect : margin top " + std::to_string(margin) + " safe area " +
                    Str({area.x, area.y}) + Str({area.width, area.height}) + " screen " +
                    Str(ScreenSize()) + " percent " + std::to_string(percent));
  if (auto* rt = dynamic_cast<engine::RectTransform*>(transform())) {
    engine::Vec2 p = rt->anchoredPosition();
    rt->SetAnchoredPosition({p.x, p.y - margin});
  }
  if (!isCreateHeader) return;
  engine::GameObject* header = engine::Resources::Instantiate(kHeaderTemplate);
  if (!header) return;
  header->transform()->SetParent(canvas.get(), false);
  auto* hr = engine::ui::EnsureRectTransform(header);
  // A pivot on the top edge and anchors along the canvas's top make the header hang from there; as
  // both anchors share one y, the size delta's y is its height, exactly the margin.
  hr->SetPivot({0.5f, 1});
  hr->SetAnchors({0, 1}, {1, 1});
  hr->SetAnchoredPosition({0, 0});
  hr->SetSizeDelta({hr->sizeDelta().x, margin});
}

void IphoneXBottom::Start() {
  if (!DeviceModel::IsNotchedPhone()) return;
  if (auto* rt = dynamic_cast<engine::RectTransform*>(transform())) {
    engine::Vec2 p = rt->anchoredPosition();
    // A fixed lift, unlike the header's margin, which is computed from the safe area.
    rt->SetAnchoredPosition({p.x, p.y + kFooterLift});
  }
}

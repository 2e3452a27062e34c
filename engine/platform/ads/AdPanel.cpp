/*
 * Shows queued test ads one at a time, the front of the queue being the one on screen. BringUp
 * starts its clock, Advance reports an earned reward once the time is up, and Press or Back closes
 * it and brings up the next. The ad's callbacks are not called here but appended to the caller's
 * task list, in the order they must run. Draw and Press share LayoutFor, so buttons are hit where
 * they are drawn.
 */
#include "engine/platform/ads/AdPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr Color kBackdrop{0.06f, 0.07f, 0.12f, 1};
constexpr Color kRewardCard = Color::FromBytes(255, 170, 40);
constexpr Color kInterstitialCard = Color::FromBytes(60, 140, 255);
constexpr Color kButton = Color::FromBytes(235, 235, 240);
constexpr Color kButtonIdle = Color::FromBytes(90, 90, 100);
constexpr Color kSkip = Color::FromBytes(200, 60, 60);
constexpr Color kBarBack = Color::FromBytes(40, 44, 60);
constexpr Color kBarFill = Color::FromBytes(120, 220, 120);

void DrawCentered(Renderer& r, const std::string& text, Rect box, int pixelSize, Color color) {
  TextStyle style;
  style.pixelSize = pixelSize;
  style.color = color;
  TextLayout layout = LayoutText(r.fonts(), text, style);
  if (layout.glyphs.empty()) return;
  // Text larger than its box gets a negative offset and sticks out equally on both sides.
  Vec2 origin{box.x + (box.width - layout.width) / 2, box.y + (box.height - layout.height) / 2};
  r.DrawText(layout, origin);
}

}  // namespace

// Sizes follow the shorter side, with lower limits that keep buttons usable on small screens. At
// 1080 x 1920 the margin is 32 and the button 130, so the close button starts at x = 918; at 320
// wide the computed 38 is raised to 44.
AdPanel::Layout AdPanel::LayoutFor(float width, float height) {
  const float shortSide = std::min(width, height);
  const float margin = std::max(8.0f, std::round(shortSide * 0.03f));
  const float button = std::max(44.0f, std::round(shortSide * 0.12f));
  Layout l;
  l.close = {width - margin - button, margin, button, button};
  l.skip = {margin, margin, button * 2.5f, button};
  l.card = {width * 0.1f, height * 0.25f, width * 0.8f, height * 0.4f};
  l.progress = {margin, height - margin - 12, width - 2 * margin, 12};
  return l;
}

const std::string& AdPanel::title() const {
  // The method returns a reference, so the empty case needs a string that outlives the call.
  static const std::string none;
  return visible() ? queue_.front().title : none;
}

const std::string& AdPanel::network() const {
  static const std::string none;
  return visible() ? queue_.front().network : none;
}

double AdPanel::Remaining(double now) const {
  if (!visible()) return 0;
  // With a 5-second ad shown at 10, the result is 3 at time 12 and 0 from time 15 on.
  return std::max(0.0, adSeconds_ - (now - shownAt_));
}

void AdPanel::Enqueue(AdShow show, double now, AdTasks& out) {
  queue_.push_back(std::move(show));
  // Only an ad entering an empty queue starts now; the others wait for CloseCurrent, so their
  // count-down does not run while hidden.
  if (queue_.size() == 1) BringUp(now, out);
}

void AdPanel::BringUp(double now, AdTasks& out) {
  shownAt_ = now;
  earnedSent_ = false;
  if (queue_.front().opened) out.push_back(queue_.front().opened);
}

void AdPanel::Advance(double now, AdTasks& out) {
  // earnedSent_ limits the reward to one per showing; BringUp clears it for the next ad.
  if (!showingRewarded() || earnedSent_ || Remaining(now) > 0) return;
  earnedSent_ = true;
  if (queue_.front().earned) out.push_back(queue_.front().earned);
}

void AdPanel::Press(Vec2 point, Vec2 screenSize, double now, AdTasks& out) {
  if (!visible()) return;
  // Advancing first puts the earned task ahead of the closed task even when the tap comes before
  // the next regular Advance.
  Advance(now, out);
  const Layout l = LayoutFor(screenSize.x, screenSize.y);
  const bool counting = Remaining(now) > 0;
  if (!counting && l.close.Contains(point)) {
    // The close button works only after the count-down and the skip button only during it, so a
    // skipped ad has not earned its reward.
    CloseCurrent(false, now, out);
  } else if (counting && showingRewarded() && l.skip.Contains(point)) {
    CloseCurrent(true, now, out);
  }
}

void AdPanel::Back(double now, AdTasks& out) {
  if (!visible()) return;
  Advance(now, out);
  if (Remaining(now) <= 0) CloseCurrent(false, now, out);
}

void AdPanel::CloseCurrent(bool skipped, double now, AdTasks& out) {
  // Copied before pop_front destroys the entry. The closed task is queued before the next ad's
  // opened task.
  auto closed = queue_.front().closed;
  if (closed) out.push_back([closed, skipped] { closed(skipped); });
  queue_.pop_front();
  if (!queue_.empty()) BringUp(now, out);
}

void AdPanel::Draw(Renderer& r, double now) const {
  if (!visible()) return;
  const AdShow& show = queue_.front();
  const float w = static_cast<float>(r.width());
  const float h = static_cast<float>(r.height());
  const Layout l = LayoutFor(w, h);
  const double left = Remaining(now);
  const bool counting = left > 0;
  const int textSize = std::max(14, static_cast<int>(std::min(w, h) * 0.05f));

  r.FillRect({0, 0, w, h}, kBackdrop);
  r.FillRect(l.card, show.rewarded ? kRewardCard : kInterstitialCard);
  Rect titleBox{l.card.x, l.card.y, l.card.width, l.card.height * 0.6f};
  DrawCentered(r, show.title, titleBox, textSize * 3 / 2, Color::Black());
  Rect networkBox{l.card.x, l.card.y + l.card.height * 0.6f, l.card.width, l.card.height * 0.3f};
  DrawCentered(r, "Test ad - " + show.network, networkBox, textSize, Color::Black());

  // The close button shows the count-down until it can be used.
  r.FillRect(l.close, counting ? kButtonIdle : kButton);
  // Rounding up shows 2.1 seconds as "3", so the number never reads 0 while the button is still
  // locked.
  DrawCentered(r, counting ? std::to_string(static_cast<int>(std::ceil(left))) : "X", l.close,
               textSize, counting ? Color::White() : Color::Black());
  if (show.rewarded && counting) {
    r.FillRect(l.skip, kSkip);
    DrawCentered(r, "Skip (no reward)", l.skip, textSize * 2 / 3, Color::White());
  }

  r.FillRect(l.progress, kBarBack);
  // With 2 of 5 seconds left the bar is 0.6 full. A zero duration would divide by zero, so it
  // counts as complete.
  const float done = adSeconds_ > 0 ? static_cast<float>(1.0 - left / adSeconds_) : 1.0f;
  Rect fill = l.progress;
  fill.width *= std::clamp(done, 0.0f, 1.0f);
  if (fill.width > 0) r.FillRect(fill, kBarFill);
}

}  // namespace engine

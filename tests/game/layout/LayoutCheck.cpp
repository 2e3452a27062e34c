#include "LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"
#include "game/gameplay/Character.h"
#include "game/gameplay/TextScoreBonusEffect.h"
#include "game/ui/Toast.h"

namespace layoutcheck {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Rect;
namespace ui = engine::ui;

// Pixels two rectangles may share before they count as overlapping (anti-aliased edges).
constexpr float kSlack = 1.5f;
// Alpha from which a piece hides what it is drawn over: bright text shows through even a
// twentieth of what is drawn above it.
constexpr float kOpaque = 0.99f;

std::string PathOf(const GameObject* go) {
  std::string path;
  for (; go; go = go->parent()) path = "/" + go->name() + path;
  return path.empty() ? "(nothing)" : path;
}

bool IsWithin(const GameObject* go, const GameObject* ancestor) {
  for (; go; go = go->parent())
    if (go == ancestor) return true;
  return false;
}

bool Overlap(Rect a, Rect b) {
  Rect i = ui::Intersect(a, b);
  return i.width > kSlack && i.height > kSlack;
}

bool Inside(Rect inner, Rect outer, float slack = kSlack) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.xMax() <= outer.xMax() + slack && inner.yMax() <= outer.yMax() + slack;
}

float Area(Rect r) {
  return std::max(0.0f, r.width) * std::max(0.0f, r.height);
}

float Luminance(Color c) {
  auto lin = [](float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

struct Shown {
  ui::UiDrawItem item;
  Rect rect;  // world rectangle, cut to its clip
  float alpha = 1;
};

// How much of what lies under a picture still shows through the middle of it: its colour's
// alpha times the mean alpha of the middle of its art (a panel drawn from see-through art
// hides nothing however opaque its tint).
float Opacity(const Shown& shown) {
  float alpha = shown.alpha;
  auto* image = dynamic_cast<ui::Image*>(shown.item.graphic);
  if (!image || !image->sprite || !image->sprite->texture) return alpha;
  const engine::Texture& tex = *image->sprite->texture;
  if (tex.width() <= 0 || tex.height() <= 0) return alpha;
  Rect r = image->sprite->rect;
  if (r.width <= 0 || r.height <= 0)
    r = {0, 0, static_cast<float>(tex.width()), static_cast<float>(tex.height())};
  float sum = 0;
  int n = 0;
  for (int j = 0; j < 8; ++j)
    for (int i = 0; i < 8; ++i) {
      const int x = static_cast<int>(r.x + r.width * (0.25f + 0.5f * (i + 0.5f) / 8));
      const int y = static_cast<int>(r.y + r.height * (0.25f + 0.5f * (j + 0.5f) / 8));
      sum += tex.GetPixel(x, y).a;
      ++n;
    }
  return alpha * sum / static_cast<float>(n);
}

bool TextWorthCheckingIn(const std::string& text) {
  return text.find_first_not_of(" \t\n") != std::string::npos;
}

bool TextWorthChecking(ui::Text* t) {
  return TextWorthCheckingIn(t->text());
}

// The drawn elements that a player can see, bottom-most first.
std::vector<Shown> VisibleItems(engine::World& world) {
  std::vector<Shown> out;
  const Rect screen{0, 0, static_cast<float>(engine::Screen::width()),
                    static_cast<float>(engine::Screen::height())};
  for (const ui::UiDrawItem& item : ui::CollectDrawItems(world)) {
    if (!item.graphic->gameObject()->activeInHierarchy()) continue;
    const float alpha = item.alpha * item.graphic->drawColor().a;
    if (alpha < 0.02f) continue;
    Rect r = item.graphic->worldRect();
    if (auto* text = dynamic_cast<ui::Text*>(item.graphic)) {
      if (!TextWorthChecking(text)) continue;
      r = text->ink().rect;
    }
    if (item.clipped) r = ui::Intersect(r, item.clip);
    if (r.width <= 0.5f || r.height <= 0.5f) continue;
    if (!Overlap(r, screen) && !dynamic_cast<ui::Text*>(item.graphic)) continue;
    out.push_back({item, r, alpha});
  }
  return out;
}

struct Control {
  ui::Selectable* selectable;
  Rect rect;  // as seen, cut to its clip
};

class Checker {
 public:
  Checker(engine::World& world, const Options& options)
      : world_(world), options_(options), items_(VisibleItems(world)) {
    screen_ = {0, 0, static_cast<float>(engine::Screen::width()),
               static_cast<float>(engine::Screen::height())};
  }

  std::vector<std::string> Run() {
    if (options_.screenCovered) {
      CheckCoverControls();
      return std::move(faults_);
    }
    CheckControls();
    CheckTexts();
    CheckStage();
    return std::move(faults_);
  }

 private:
  void Fault(std::string line) {
    if (seen_.insert(line).second) faults_.push_back(std::move(line));
  }

  // Where a control is seen: the union of its own drawn pieces on its object.
  bool SeenRect(ui::Selectable* s, Rect* out) const {
    bool any = false;
    for (const Shown& shown : items_) {
      if (shown.item.graphic->gameObject() != s->gameObject()) continue;
      *out = any ? Rect{std::min(out->x, shown.rect.x), std::min(out->y, shown.rect.y),
                        std::max(out->xMax(), shown.rect.xMax()) - std::min(out->x, shown.rect.x),
                        std::max(out->yMax(), shown.rect.yMax()) - std::min(out->y, shown.rect.y)}
                 : shown.rect;
      any = true;
    }
    return any;
  }

  void CheckControls() {
    ui::EventSystem* events = ui::EventSystem::current();
    std::vector<Control> live;
    for (ui::Selectable* s : engine::FindObjectsOfType<ui::Selectable>()) {
      if (!s->enabled() || !s->gameObject()->activeInHierarchy()) continue;
      Rect rect;
      if (!SeenRect(s, &rect)) continue;
      const std::vector<GameObject*> hits =
          events ? events->RaycastAll(rect.center()) : std::vector<GameObject*>{};
      if (hits.empty()) {
        Fault("button " + PathOf(s->gameObject()) + " is drawn but a tap on it reaches nothing");
        continue;
      }
      GameObject* top = hits.front();
      if (!IsWithin(top, s->gameObject())) {
        // Under a window's screen-wide backdrop a control waits its turn; anything smaller
        // on top of it takes the player's tap.
        bool behindWindow = false;
        for (GameObject* hit : hits) {
          if (IsWithin(hit, s->gameObject())) break;
          auto* rt = dynamic_cast<engine::RectTransform*>(hit->transform());
          behindWindow |= rt && Area(ui::WorldRectOf(rt)) >= 0.5f * Area(screen_);
        }
        if (behindWindow) continue;
        GameObject* other = ui::FindHandlerObject<ui::Selectable>(top);
        if (other && !IsWithin(s->gameObject(), other))
          Fault("button " + PathOf(s->gameObject()) + " is covered by button " + PathOf(other));
        else
          Fault("button " + PathOf(s->gameObject()) + " is covered by " + PathOf(top));
        continue;
      }
      live.push_back({s, rect});
    }
    for (std::size_t i = 0; i < live.size(); ++i) {
      const Control& c = live[i];
      const std::string name = PathOf(c.selectable->gameObject());
      if (!Inside(c.rect, screen_)) Fault("button " + name + " reaches outside the screen");
      if (const Shown* panel = PanelUnder(c)) {
        // A button keeps a little of its panel round it; one on the frame looks unfinished.
        const float m = std::max(4.0f, 0.0075f * std::min(screen_.width, screen_.height));
        const Rect room{panel->rect.x + m, panel->rect.y + m, panel->rect.width - 2 * m,
                        panel->rect.height - 2 * m};
        if (!Inside(c.rect, room, 0))
          Fault("button " + name + " runs onto the edge of panel " +
                PathOf(panel->item.graphic->gameObject()));
      }
      if (Area(options_.banner) > 0 && Overlap(c.rect, options_.banner))
        Fault("button " + name + " lies under the banner area");
      for (std::size_t j = i + 1; j < live.size(); ++j) {
        GameObject* a = c.selectable->gameObject();
        GameObject* b = live[j].selectable->gameObject();
        if (IsWithin(a, b) || IsWithin(b, a)) continue;
        if (Overlap(c.rect, live[j].rect))
          Fault("buttons " + name + " and " + PathOf(b) + " overlap");
      }
    }
  }

  // The panel a control stands on: the topmost opaque picture drawn before it, smaller than a
  // window's backdrop, no piece of another control and more than a frame round this one (a
  // highlight), that holds the control's middle.
  const Shown* PanelUnder(const Control& c) const {
    const Shown* panel = nullptr;
    for (const Shown& shown : items_) {
      GameObject* go = shown.item.graphic->gameObject();
      if (IsWithin(go, c.selectable->gameObject())) break;
      if (!dynamic_cast<ui::Image*>(shown.item.graphic)) continue;
      if (ui::FindHandlerObject<ui::Selectable>(go)) continue;
      // What lies under a window's backdrop is no panel of the window's controls.
      if (Area(shown.rect) >= 0.5f * Area(screen_)) {
        if (Opacity(shown) >= 0.5f) panel = nullptr;
        continue;
      }
      if (Opacity(shown) < 0.5f || Area(shown.rect) < 2 * Area(c.rect)) continue;
      if (shown.rect.Contains(c.rect.center())) panel = &shown;
    }
    return panel;
  }

  void CheckCoverControls() {
    const std::vector<DrawnControl>& cs = options_.coverControls;
    for (std::size_t i = 0; i < cs.size(); ++i) {
      const std::string name = "button " + cs[i].name;
      if (!Inside(cs[i].rect, screen_)) Fault(name + " reaches outside the screen");
      if (Area(options_.banner) > 0 && Overlap(cs[i].rect, options_.banner))
        Fault(name + " lies under the banner area");
      for (std::size_t j = i + 1; j < cs.size(); ++j)
        if (Overlap(cs[i].rect, cs[j].rect))
          Fault("buttons " + cs[i].name + " and " + cs[j].name + " overlap");
    }
  }

  // The nearest control a caption belongs to.
  static ui::Selectable* OwnerControl(GameObject* go) {
    for (int depth = 0; go && depth < 3; go = go->parent(), ++depth)
      if (auto* s = go->GetComponent<ui::Selectable>()) return s;
    return nullptr;
  }

  void CheckTexts() {
    std::vector<std::size_t> readable;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      auto* text = dynamic_cast<ui::Text*>(items_[i].item.graphic);
      if (!text) continue;
      const Shown& shown = items_[i];
      const std::string name = PathOf(text->gameObject());
      const Rect ink = text->ink().rect;
      const bool scrolledPart = shown.item.clipped && !Inside(ink, shown.item.clip, 0.5f);
      if (shown.rect.width <= 0.5f) continue;  // scrolled out of its list
      if (!scrolledPart) {
        if (!Inside(ink, text->worldRect(), 2))
          Fault("caption " + name + " \"" + text->text() + "\" does not fit its box");
        if (ui::Selectable* owner = OwnerControl(text->gameObject())) {
          auto* rt = dynamic_cast<engine::RectTransform*>(owner->transform());
          if (rt && !Inside(ink, ui::WorldRectOf(rt), 2))
            Fault("caption " + name + " spills out of its button");
        }
      }
      // A panel parked wholly off the screen is put away, not clipped.
      if (!Inside(shown.rect, screen_) && Overlap(shown.rect, screen_))
        Fault("text " + name + " \"" + text->text() + "\" runs off the screen");
      if (const Shown* panel = SeenThrough(i))
        Fault("text " + name + " \"" + text->text() + "\" shows through " +
              PathOf(panel->item.graphic->gameObject()));
      if (const Shown* over = CoveredLater(i)) {
        if (IsToast(text->gameObject()))
          Fault("toast " + name + " \"" + text->text() + "\" is drawn under " +
                PathOf(over->item.graphic->gameObject()));
        continue;
      }
      readable.push_back(i);
    }
    // Text over text, unless something opaque drawn between them hides the lower one there.
    for (std::size_t a = 0; a < items_.size(); ++a) {
      if (!dynamic_cast<ui::Text*>(items_[a].item.graphic)) continue;
      for (std::size_t b = a + 1; b < items_.size(); ++b) {
        if (!dynamic_cast<ui::Text*>(items_[b].item.graphic)) continue;
        const Rect both = ui::Intersect(items_[a].rect, items_[b].rect);
        if (both.width <= kSlack || both.height <= kSlack) continue;
        // What still shows of the lower text through everything drawn between the two.
        float through = 1;
        for (std::size_t k = a + 1; k < b; ++k)
          if (!dynamic_cast<ui::Text*>(items_[k].item.graphic) && Inside(both, items_[k].rect, 0))
            through *= 1 - std::clamp(Opacity(items_[k]), 0.0f, 1.0f);
        const bool hidden = through <= 1 - kOpaque;
        if (!hidden)
          Fault("text " + PathOf(items_[b].item.graphic->gameObject()) + " is drawn over text " +
                PathOf(items_[a].item.graphic->gameObject()));
      }
    }
    CheckToastsClearOfFixedCaptions();
    CheckContrast(readable);
  }

  // A toast may pass over a list's rows, which scroll, but not over the screen's fixed captions
  // and buttons while they are there to be read.
  void CheckToastsClearOfFixedCaptions() {
    for (std::size_t i = 0; i < items_.size(); ++i) {
      auto* text = dynamic_cast<ui::Text*>(items_[i].item.graphic);
      if (!text || items_[i].item.clipped || IsToast(text->gameObject())) continue;
      if (items_[i].rect.width <= 0.5f) continue;
      for (std::size_t j = i + 1; j < items_.size(); ++j) {
        const bool toast = IsToast(items_[j].item.graphic->gameObject());
        // Under a window's backdrop the caption is not meant to be read.
        if (!toast && Covers(j, i)) break;
        if (!toast) continue;
        const Rect both = ui::Intersect(items_[i].rect, items_[j].rect);
        if (both.width <= kSlack || both.height <= kSlack) continue;
        Fault("toast " + PathOf(items_[j].item.graphic->gameObject()) + " covers caption " +
              PathOf(text->gameObject()) + " \"" + text->text() + "\"");
        break;
      }
    }
  }

  // The first thing drawn after item i that hides most of it: a caption under a window's
  // backdrop is not meant to be read. Null when nothing does.
  const Shown* CoveredLater(std::size_t i) const {
    for (std::size_t j = i + 1; j < items_.size(); ++j)
      if (Covers(j, i)) return &items_[j];
    return nullptr;
  }
  bool Covers(std::size_t j, std::size_t i) const {
    const Shown& later = items_[j];
    if (dynamic_cast<ui::Text*>(later.item.graphic)) return false;
    const Rect ink = items_[i].rect;
    const Rect cut = ui::Intersect(ink, later.rect);
    if (Area(cut) < 0.6f * Area(ink)) return false;
    // A piece of the caption's own button (its picture or glow) is its background.
    return !IsWithin(items_[i].item.graphic->gameObject(), later.item.graphic->gameObject());
  }

  // A panel drawn from art over item i that lets it show through: a dimming backdrop may
  // leave what it dims in sight, a panel may not. Null when the text is hidden or only dimmed.
  const Shown* SeenThrough(std::size_t i) const {
    float through = 1;
    const Shown* panel = nullptr;
    for (std::size_t j = i + 1; j < items_.size(); ++j) {
      if (!Covers(j, i)) continue;
      const float opacity = std::clamp(Opacity(items_[j]), 0.0f, 1.0f);
      through *= 1 - opacity;
      auto* image = dynamic_cast<ui::Image*>(items_[j].item.graphic);
      if (!panel && image && image->sprite && opacity >= 0.5f && opacity < kOpaque)
        panel = &items_[j];
    }
    return through > 1 - kOpaque ? panel : nullptr;
  }

  static bool IsToast(GameObject* go) {
    for (int depth = 0; go && depth < 3; go = go->parent(), ++depth)
      if (go->GetComponent<Toast>()) return true;
    return false;
  }

  void CheckContrast(const std::vector<std::size_t>& readable) {
    if (readable.empty() || !engine::Display::isOpen()) return;
    // What lies behind the captions: the frame drawn with every caption made invisible.
    std::map<ui::Text*, float> saved;
    for (const Shown& s : items_)
      if (auto* t = dynamic_cast<ui::Text*>(s.item.graphic)) {
        saved[t] = t->color.a;
        t->color.a = 0;
      }
    engine::Display::DrawFrame(world_);
    const engine::Image back = engine::Display::CaptureFrame();
    for (auto& [t, a] : saved) t->color.a = a;
    if (back.empty()) return;
    for (std::size_t i : readable) {
      const Shown& shown = items_[i];
      auto* text = static_cast<ui::Text*>(shown.item.graphic);
      const ui::Text::Ink ink = text->ink();
      const Rect r = ui::Intersect(shown.rect, screen_);
      // A caption mostly scrolled out of its list is read once it scrolls in.
      if (Area(r) < 0.5f * Area(ink.rect)) continue;
      for (Color c : ink.colors) {
        const float a = std::clamp(c.a * shown.item.alpha, 0.0f, 1.0f);
        std::vector<float> ratios;
        for (float y = r.y + 1; y < r.yMax(); y += 2)
          for (float x = r.x + 1; x < r.xMax(); x += 2) {
            const int px = static_cast<int>(x);
            const int py = back.height - 1 - static_cast<int>(y);
            const Color bg = back.GetPixel(px, py);
            const Color fg{c.r * a + bg.r * (1 - a), c.g * a + bg.g * (1 - a),
                           c.b * a + bg.b * (1 - a)};
            ratios.push_back(ContrastRatio(fg, bg));
          }
        if (ratios.empty()) continue;
        // Most of the background must let it read; a few bright specks may not.
        std::sort(ratios.begin(), ratios.end());
        const float low = ratios[ratios.size() / 5];
        if (low < options_.minContrast) {
          char buf[32];
          std::snprintf(buf, sizeof buf, "%.2f", low);
          Fault("text " + PathOf(text->gameObject()) + " \"" + text->text() + "\" reaches only " +
                buf + ":1 against what is behind it");
          break;
        }
      }
    }
  }

  // Where a character's figure is seen on the screen, in pixels; false when it is not drawn.
  static bool FigureOnScreen(const Character& c, const engine::Camera& camera, Rect* out) {
    engine::SpriteRenderer* body = c.bodyRenderer.get();
    if (!body || !body->enabled() || !body->gameObject()->activeInHierarchy() || !body->sprite ||
        body->color.a < 0.02f)
      return false;
    const Rect world = body->bounds();
    Rect f = body->sprite->OpaqueShare().value_or(Rect{0, 0, 0, 0});
    if (f.width <= 0) return false;
    if (body->flipX) f.x = 1 - f.x - f.width;
    const engine::Vec3 lo =
        camera.WorldToScreenPoint({world.x + world.width * f.x, world.y + world.height * f.y, 0});
    const engine::Vec3 hi = camera.WorldToScreenPoint(
        {world.x + world.width * f.xMax(), world.y + world.height * f.yMax(), 0});
    *out = {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x),
            std::abs(hi.y - lo.y)};
    return true;
  }

  static Rect ScreenRectOf(const engine::Camera& camera, Rect world) {
    const engine::Vec3 lo = camera.WorldToScreenPoint({world.x, world.y, 0});
    const engine::Vec3 hi = camera.WorldToScreenPoint({world.xMax(), world.yMax(), 0});
    return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x),
            std::abs(hi.y - lo.y)};
  }

  // A hit's judgement is drawn on the stage, under every screen of the UI: where a caption
  // lies over it, only something opaque between the two keeps it from showing through.
  void CheckJudgements(const engine::Camera& camera) {
    for (TextScoreBonusEffect* effect : engine::FindObjectsOfType<TextScoreBonusEffect>()) {
      std::vector<engine::Renderable*> pieces;
      for (auto* r : effect->GetComponentsInChildren<engine::SpriteRenderer>())
        if (r->enabled() && r->sprite && r->color.a > 0.02f) pieces.push_back(r);
      for (auto* t : effect->GetComponentsInChildren<engine::TextRenderer>())
        if (t->enabled() && TextWorthCheckingIn(t->text) && t->style.color.a > 0.02f)
          pieces.push_back(t);
      for (engine::Renderable* piece : pieces) {
        const Rect shown = ScreenRectOf(camera, piece->bounds());
        for (const Shown& caption : items_) {
          if (!dynamic_cast<ui::Text*>(caption.item.graphic)) continue;
          const Rect both = ui::Intersect(shown, caption.rect);
          if (both.width <= kSlack || both.height <= kSlack) continue;
          bool hidden = false;
          for (const Shown& cover : items_)
            hidden |= !dynamic_cast<ui::Text*>(cover.item.graphic) && Inside(both, cover.rect, 0) &&
                      Opacity(cover) >= kOpaque;
          if (!hidden)
            Fault("judgement " + PathOf(piece->gameObject()) + " shows under text " +
                  PathOf(caption.item.graphic->gameObject()));
        }
      }
    }
  }

  // The singers on the stage are what the player watches: while no window hides the stage
  // they stand whole on the screen and no picture of the UI sits on them.
  void CheckStage() {
    engine::Camera* camera = engine::Camera::MainIn(world_);
    if (!camera) return;
    CheckJudgements(*camera);
    for (const Shown& shown : items_)
      if (!dynamic_cast<ui::Text*>(shown.item.graphic) &&
          Area(ui::Intersect(shown.rect, screen_)) >= 0.5f * Area(screen_) &&
          Opacity(shown) >= 0.6f)
        return;  // a window's backdrop: the stage waits behind it
    for (Character* c : engine::FindObjectsOfType<Character>()) {
      Rect figure;
      if (!FigureOnScreen(*c, *camera, &figure)) continue;
      const std::string name = PathOf(c->gameObject());
      if (!Inside(figure, screen_, 2))
        Fault("character " + name + " is cut off by the screen edge");
      for (const Shown& shown : items_) {
        if (dynamic_cast<ui::Text*>(shown.item.graphic)) continue;
        if (Area(shown.rect) >= 0.5f * Area(screen_) || Opacity(shown) < 0.5f) continue;
        if (Area(ui::Intersect(figure, shown.rect)) > 0.05f * Area(figure))
          Fault("picture " + PathOf(shown.item.graphic->gameObject()) +
                " is drawn over character " + name);
      }
    }
  }

  engine::World& world_;
  Options options_;
  std::vector<Shown> items_;
  Rect screen_;
  std::vector<std::string> faults_;
  std::set<std::string> seen_;
};

}  // namespace

float ContrastRatio(Color a, Color b) {
  float la = Luminance(a), lb = Luminance(b);
  if (la < lb) std::swap(la, lb);
  return (la + 0.05f) / (lb + 0.05f);
}

std::vector<std::string> CheckScreen(engine::World& world, const Options& options) {
  return Checker(world, options).Run();
}

}  // namespace layoutcheck

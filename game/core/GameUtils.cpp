/*
 * Small stateless helpers for text, routines and object creation. The formatting and lookup calls
 * work purely on their arguments, while RoutineStarter creates a scene object to run a routine,
 * and ImageUtils builds an object from a template, parents it and resets its placement.
 */
#include "game/core/GameUtils.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/text/Utf8.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Unicode.h"
#include "engine/ui/RectTransform.h"
#include "game/core/RoutinerInstance.h"

// Each unit is what remains after the larger ones: 93784 gives d = 1, h = 26 - 24 = 2, m = 1443 -
// 1440 = 3 and sec = 7384 - 180 - 7200 = 4. Seconds are written even when zero, so 86400 reads "1d
// 0sec".
std::string GameUtils::FormatDuration(int s) {
  int d = s / 86400;
  int h = s / 3600 - 24 * d;
  int m = (s - 3600 * h) / 60 - 1440 * d;
  int sec = s % 86400 - 60 * m - 3600 * h;
  std::string out;
  if (s >= 86400) out += std::to_string(d) + "d ";
  if (h >= 1) out += std::to_string(h) + "h ";
  if (m >= 1) out += std::to_string(m) + "m ";
  out += std::to_string(sec) + "sec";
  return out;
}

bool GameUtils::ContainsIgnoreCase(const std::vector<std::string>& items, const std::string& text) {
  std::string needle = engine::text::ToLower(text);
  for (const auto& item : items)
    if (engine::text::ToLower(item) == needle) return true;
  return false;
}

std::string GameUtils::FormatThousands(double value) { return engine::text::FormatThousands(value); }

engine::Routine DelayUtils::DelayCall(float time, std::function<void()> func) {
  co_await engine::WaitForSeconds(time);
  if (func) func();
}

// The handle belongs to the wrapper that ProcessWork starts, not to the routine passed in; it is
// empty when no host object could be created.
engine::RoutineHandle RoutineStarter::StartRoutine(engine::Routine routine) {
  engine::GameObject* go = engine::GameObject::Create("Coroutiner");
  if (!go) return {};
  auto* host = go->AddComponent<RoutinerInstance>();
  return host->ProcessWork(std::move(routine));
}

engine::Json JsonUtils::Parse(const std::string& text) { return engine::Json::Parse(text); }

engine::GameObject* ImageUtils::InstantiateObjectUnder(const engine::Template& tmpl,
                                                       engine::Transform* parent,
                                                       bool keepWorldPosition) {
  if (!tmpl) return nullptr;
  engine::GameObject* go = tmpl(nullptr);
  if (!go) return nullptr;
  engine::Transform* t = go->transform();
  t->SetPosition({0, 0, 0});
  t->SetLocalEulerAngles({0, 0, 0});
  t->SetParent(parent, keepWorldPosition);
  // Scale and local position are set after SetParent, so they hold relative to the new parent
  // whatever the parenting did to them.
  t->SetLocalScale({1, 1, 1});
  if (auto* rt = dynamic_cast<engine::RectTransform*>(t)) {
    rt->SetAnchoredPosition({0, 0});
    auto near = [](engine::Vec2 a, engine::Vec2 b) {
      float dx = a.x - b.x, dy = a.y - b.y;
      return dx * dx + dy * dy < 1e-10f;
    };
    // Anchors count as equal within 0.00001 (squared, 1e-10), which absorbs float rounding.
    if (near(rt->anchorMin(), {0, 0}) && near(rt->anchorMax(), {1, 1})) rt->SetSizeDelta({0, 0});
  } else {
    t->SetLocalPosition({0, 0, 0});
  }
  return go;
}

std::string NotNullViolation::ToString() const {
  std::string path;
  // Walks from the object up to its root, putting each parent's name in front, as in
  // "Root/Panel/Icon"; a missing object gives an empty path.
  for (engine::GameObject* g = sceneObject.get(); g; g = g->parent())
    path = g->name() + (path.empty() ? "" : "/" + path);
  return "[NotNullViolation: Field=" + field + ", FullName=" + path + "]";
}

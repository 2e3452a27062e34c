/*
 * Turns the JSON settings into a config in which each number read is finite and within its range.
 * Defaults come from the struct itself: a fresh config is passed through the readers, and a
 * missing key leaves its value as it was.
 */
#include "engine/platform/ads/SimulatedAdsConfig.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

double ReadNumber(JsonView node, const char* key, double def, double lo, double hi,
                  const std::string& where) {
  if (!node.Has(key)) return def;
  double v = node[key].Double(def);
  // A finite value moves to the nearer bound, so a fillRate of 1.5 becomes 1, while NaN or
  // infinity falls back to the default.
  if (!std::isfinite(v) || v < lo || v > hi) {
    double clamped = std::isfinite(v) ? std::clamp(v, lo, hi) : def;
    Log::Warning("Ad simulation: " + where + key + " out of range, using " +
                 std::to_string(clamped));
    return clamped;
  }
  return v;
}

SimulatedFormat ReadFormat(JsonView parent, const char* name, SimulatedFormat def) {
  JsonView node = parent[name];
  std::string where = std::string(name) + ".";
  def.loadDelay = ReadNumber(node, "loadDelay", def.loadDelay, 0, 3600, where);
  def.fillRate = ReadNumber(node, "fillRate", def.fillRate, 0, 1, where);
  return def;
}

}  // namespace

SimulatedAdsConfig SimulatedAdsConfig::FromJson(JsonView simulation) {
  SimulatedAdsConfig c;
  c.initDelay = ReadNumber(simulation, "initDelay", c.initDelay, 0, 3600, "");
  c.adSeconds = ReadNumber(simulation, "adSeconds", c.adSeconds, 0, 600, "");
  // A double holds each 32-bit integer exactly, and the range check keeps the cast defined; a
  // fraction is cut off.
  c.seed = static_cast<std::uint32_t>(ReadNumber(simulation, "seed", c.seed, 0, 4294967295.0, ""));
  JsonView prima = simulation["prima"];
  c.banner = ReadFormat(prima, "banner", c.banner);
  c.interstitial = ReadFormat(prima, "interstitial", c.interstitial);
  c.rewarded = ReadFormat(prima, "rewarded", c.rewarded);
  c.rewardedInterstitial = ReadFormat(prima, "rewardedInterstitial", c.rewardedInterstitial);
  JsonView secunda = simulation["secunda"];
  c.placementRewarded = ReadFormat(secunda, "rewardedVideo", c.placementRewarded);
  c.placementDefault = ReadFormat(secunda, "video", c.placementDefault);
  // The lower bound is above zero so that a placement that keeps missing its fill does not retry
  // on each tick.
  c.placementRetrySeconds =
      ReadNumber(secunda, "retrySeconds", c.placementRetrySeconds, 0.1, 3600, "secunda.");
  return c;
}

}  // namespace engine

/*
 * Turns the argument list into one AppOptions record, or into an error message and no record. The
 * loop walks the list once and matches each argument exactly; options that take a value consume
 * the following entry through a shared lambda. Numbers, sizes and the difficulty are range-checked
 * here, while names of files, folders, scenes and songs are only checked for being non-empty.
 */
#include "engine/app/AppOptions.h"

#include <charconv>

namespace engine {

const char* AppOptions::Usage() {
  return "usage: vellumkeys [--headless] [--frames N] [--data-dir DIR] [--config FILE]\n"
         "                  [--content-dir DIR] [--scene NAME] [--song ID]\n"
         "                  [--difficulty easy|normal|hard] [--autoplay[=miss]]\n"
         "                  [--exec \"console command\"] [--screenshot FILE] [--size WxH]\n"
         "                  [--record-audio FILE.wav]  (or VK_RECORD_AUDIO=FILE.wav)\n";
}

// The list must not hold the program name, which would be rejected as an unknown argument. A
// repeated option with a value overwrites the earlier one, except --exec, which collects its
// values in order.
std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& args,
                                            std::string& error) {
  AppOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      // Stepping i keeps the loop from reading the value as an option; a still refers to the
      // option itself, so the message below names the right one.
      out = args[++i];
      // An empty folder or file name would quietly mean "the default" (the user's real folder).
      if (out.empty()) {
        error = a + " needs a value, got an empty one";
        return false;
      }
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--autoplay=miss") {
      o.autoplay = true;
      o.autoplayMiss = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      long long n = 0;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      // from_chars stops at the first character that does not fit, so the end check rejects '10s'.
      // Refusing negative counts keeps -1 reserved for running until quit; 0 passes.
      if (ec != std::errc() || p != v.data() + v.size() || n < 0) {
        error = "--frames needs a whole number of frames, got '" + v + "'";
        return std::nullopt;
      }
      o.frames = n;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--config") {
      if (!value(o.configFile)) return std::nullopt;
    } else if (a == "--content-dir") {
      if (!value(o.contentDir)) return std::nullopt;
    } else if (a == "--scene") {
      if (!value(o.scene)) return std::nullopt;
    } else if (a == "--song") {
      if (!value(o.song)) return std::nullopt;
    } else if (a == "--difficulty") {
      if (!value(v)) return std::nullopt;
      if (v != "easy" && v != "normal" && v != "hard") {
        error = "--difficulty must be easy, normal or hard, got '" + v + "'";
        return std::nullopt;
      }
      o.difficulty = v;
    } else if (a == "--exec") {
      if (!value(v)) return std::nullopt;
      o.exec.push_back(v);
    } else if (a == "--record-audio") {
      if (!value(o.recordAudio)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return std::nullopt;
    } else if (a == "--size") {
      if (!value(v)) return std::nullopt;
      const size_t x = v.find('x');
      int w = 0, h = 0;
      const char* end = v.data() + v.size();
      bool ok = x != std::string::npos;
      // Without an 'x' there is no split point to build pointers from. In '540x960' the x is at 3,
      // so the first number must end there and the second must reach the end of the text;
      // '540x960x2' fails that last test.
      if (ok) {
        auto [pw, ew] = std::from_chars(v.data(), v.data() + x, w);
        auto [ph, eh] = std::from_chars(v.data() + x + 1, end, h);
        ok = ew == std::errc() && pw == v.data() + x && eh == std::errc() && ph == end;
      }
      // A phone-sized window at most a few times over; anything else is a typo.
      if (!ok || w < 120 || h < 120 || w > 4096 || h > 4096) {
        error = "--size needs WIDTHxHEIGHT in pixels (120 to 4096), got '" + v + "'";
        return std::nullopt;
      }
      o.width = w;
      o.height = h;
    } else {
      error = "unknown argument '" + a + "'";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace engine

#pragma once
// Animator controllers from JSON content. The format (all members optional unless noted):
//
// {
//   "name": "Boyfriend",
//   "parameters": [ {"name": "sing", "type": "trigger"},            // float|int|bool|trigger
//                   {"name": "speed", "type": "float", "default": 1} ],
//   "clips": [ {
//       "name": "idle",                                               // required
//       "length": 0.5, "loop": true,                                  // seconds; loop default true
//       "sprites": { "path": "", "pixelsPerUnit": 100, "pivot": [0.5, 0],
//                    "frames": [ {"time": 0, "sprite": "art/bf/idle_0.png"} ] },
//       "curves": [ {"path": "", "property": "localScale.y", "keys": [[0, 1], [0.25, 1.05]]} ],
//       "events": [ {"time": 0.25, "function": "OnStep", "string": "", "float": 0, "int": 0} ] } ],
//   "layers": [ {
//       "name": "Base Layer", "default": "idle",
//       "states": [ {"name": "idle", "clip": "idle", "speed": 1, "speedParameter": "speed"} ],
//       "transitions": [ {"from": "idle", "to": "sing",                 // "from": "any" or absent
//                         "hasExitTime": false, "exitTime": 1, "duration": 0,
//                         "canTransitionToSelf": false,
//                         "conditions": [ {"parameter": "sing", "mode": "if"} ] } ] } ]
// }
//
// Condition modes: if, ifNot, greater, less, equals, notEqual (with "threshold").
// A file with one layer may put "default", "states" and "transitions" at the top instead of
// "layers". Sprite paths are content resources; a missing picture is logged and left out.
#include <functional>
#include <string>
#include <string_view>

#include "engine/anim/AnimatorController.h"

namespace engine {

class JsonView;

using SpriteResolver = std::function<SpriteRef(const std::string& path, Vec2 pivot, float ppu)>;

class AnimatorLoader {
 public:
  // Null (logged) when the text is not a JSON object. Parts that do not make sense (a state
  // with an unknown clip, a condition on an unknown parameter) are logged and skipped.
  static AnimatorControllerPtr FromJson(std::string_view text, const SpriteResolver& sprites = {});
  static AnimatorControllerPtr FromJson(const JsonView& root, const SpriteResolver& sprites = {});
  // Reads the content resource at `path` (see Resources::LoadText).
  static AnimatorControllerPtr Load(const std::string& path, const SpriteResolver& sprites = {});
  // A picture from the content folder (Load shares one texture per file within a controller).
  static SpriteRef ContentSprite(const std::string& path, Vec2 pivot, float ppu);
};

}  // namespace engine

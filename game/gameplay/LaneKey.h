#pragma once
// The key of one lane under the tap line: dips when pressed, stays down while
// a long box is held, and lights up while it plays.
#include <functional>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include "engine/render/SpriteRenderer.h"

class LaneKey : public engine::Component {
 public:
  static constexpr float kDip = -0.18f;
  static constexpr float kMoveSeconds = 0.1f;
  static constexpr float kFrameSeconds = 0.05f;

  int lane = 0;
  bool isLoop = false;
  bool isPlaying = false;
  engine::Ref<engine::SpriteRenderer> glow;
  // The key's own picture and its pressed frames, played while the key is down.
  engine::Ref<engine::SpriteRenderer> face;
  engine::SpriteRef idleSprite;
  std::vector<engine::SpriteRef> pressFrames;
  // A frame animation of the scene's that shows the pressed frames on the face instead: it
  // starts with each press and stops when the key is let go.
  std::function<void()> playFrames, stopFrames;
  // The keyboard letter of the lane, shown at the start of a song.
  engine::Ref<engine::GameObject> letter;
  // Seconds of play after which the letters have done their job.
  static constexpr float kLetterSeconds = 4.0f;

  // One press: down and back up.
  void PlayOnce();
  // Held: down until StopLoop.
  void StartLoop();
  void StopLoop();
  void Update() override;
  float offsetY() const { return offset_; }

 private:
  void MoveTo(float target, bool thenBack);
  void StopFrames();
  void ShowFace(float dt);
  float offset_ = 0, from_ = 0, to_ = 0, t_ = 1;
  bool thenBack_ = false;
  float glowLeft_ = 0;
  float pressAge_ = 0;
};

#pragma once
// Turns a tempo into a beat event that animated objects follow.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class ITickReceiver;

class BPMTick : public engine::Component {
 public:
  using BpmTickHandler = engine::Event<int>;

  int bpm = 0;
  std::vector<engine::Ref<engine::GameObject>> listTick;
  BpmTickHandler onTick;
  float elapsed = 0;
  int tickCount = 0;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void RaiseTick(int value) { onTick.Invoke(value); }
  // Adds the beat receivers of one object (once each); used for objects that join late.
  void Subscribe(engine::GameObject* object);
  void UnsubscribeAll();
  size_t subscriptionCount() const { return subscriptions_.size(); }

  // Beat length in seconds; 0 when there is no beat.
  static double BeatSeconds(int bpm) { return bpm > 0 ? 60.0 / bpm : 0.0; }

 private:
  struct Subscription {
    engine::Ref<engine::Component> component;
    int id;
  };
  std::vector<Subscription> subscriptions_;
};

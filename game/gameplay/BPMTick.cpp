/*
 * Counts elapsed time in beats and tells the subscribed components when a new beat has begun.
 * Start subscribes the receivers of the listed objects, later ones join through Subscribe, and
 * OnDestroy drops them all.
 */
#include "game/gameplay/BPMTick.h"

#include <cmath>

#include "engine/time/Time.h"
#include "game/gameplay/TickReceiver.h"

void BPMTick::Start() {
  for (auto& object : listTick)
    if (object) Subscribe(object.get());
}

void BPMTick::Subscribe(engine::GameObject* object) {
  if (!object) return;
  for (auto& c : object->components()) {
    auto* receiver = dynamic_cast<ITickReceiver*>(c.get());
    if (!receiver) continue;
    bool known = false;
    for (auto& s : subscriptions_) known = known || s.component.get() == c.get();
    if (known) continue;
    engine::Ref<engine::Component> ref(c.get());
    int id = onTick.Add([ref, receiver](int value) {
      if (ref) receiver->Tick(value);
    });
    subscriptions_.push_back({ref, id});
  }
}

void BPMTick::UnsubscribeAll() {
  for (auto& s : subscriptions_) onTick.Remove(s.id);
  subscriptions_.clear();
}

void BPMTick::OnDestroy() {
  UnsubscribeAll();
}

void BPMTick::Update() {
  const double beat = BeatSeconds(bpm);
  if (beat <= 0) return;
  elapsed += engine::Time::deltaTime();
  if (elapsed > beat * tickCount) {
    // Several beats passed in one frame raise a single tick: at 120 bpm an elapsed 1.7 s sets 4,
    // so the next tick waits until past 2.0 s.
    tickCount = static_cast<int>(std::floor(elapsed / beat)) + 1;
    RaiseTick(bpm);
  }
}

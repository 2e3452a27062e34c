/*
 * Compares each box's head height with its height in the previous step and reports a crossing when
 * it moves from above the tap line to on or below it. Boxes seen for the first time are only
 * recorded.
 */
#include "game/gameplay/ArrowLineCrossings.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/gameplay/BoxBase.h"
#include "game/gameplay/GameController.h"

std::vector<ArrowLineCrossings::Crossing> ArrowLineCrossings::Step(GameController& c,
                                                                   const Stamps& now) {
  std::vector<Crossing> out;
  const float line = c.tapLineY();
  for (auto* list : {&c.shortBoxes(), &c.longBoxes()}) {
    for (auto& o : *list) {
      BoxBase* b = o ? o->GetComponent<BoxBase>() : nullptr;
      if (!b || b->inPool() || !b->icon || b->listNotes.empty()) continue;
      const float head = b->icon->bounds().center().y;
      auto it = last_.find(b->boxID);
      if (it != last_.end() && it->second.head > line && head <= line) {
        // Share of the step before the line: from 3 to -1 with the line at 0 gives 0.75, so stamps
        // 10.00 and 10.02 give 10.015.
        const double f = (it->second.head - line) / (it->second.head - head);
        Crossing k{b->listNotes[0].startTime, {}};
        for (size_t i = 0; i < now.size(); ++i)
          k.at[i] = it->second.stamps[i] + f * (now[i] - it->second.stamps[i]);
        out.push_back(k);
      }
      last_[b->boxID] = {head, now};
    }
  }
  return out;
}

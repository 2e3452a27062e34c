#pragma once
// What a touch burst offers the play session: take the colour of a lane, then play.
class LaneColourTarget {
 public:
  virtual ~LaneColourTarget() = default;
  virtual void SetColorId(int lane) = 0;
};

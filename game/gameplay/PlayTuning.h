#pragma once
// The tuning values of a play session under the short names the remote
// configuration uses. Values arrive range-checked (GameConstants refuses
// out-of-range remote numbers), so the play code only reads them.
#include "game/core/GameConstants.h"

namespace tuning {
inline float DBSPEED() {
  return GameConstants::baseSpeed;
}
inline float DBSIZE() {
  return GameConstants::noteUnitLength;
}
inline float OBOXT() {
  return GameConstants::touchLineTolerance;
}
inline float LINEPOSY() {
  return GameConstants::tapAreaY;
}
inline float DTPMUSIC() {
  return GameConstants::audioLatencyA;
}
inline float DTCDEF() {
  return GameConstants::audioLatencyB;
}
inline int MAXHEL() {
  return GameConstants::maxHealth;
}
inline int HINSAM() {
  return GameConstants::healthGainFactor;
}
inline int HDCSAM() {
  return GameConstants::healthLossFactor;
}
inline int MAXHLNC() {
  return GameConstants::maxLengthClass;
}
inline float MINTCF() {
  return GameConstants::playTimeWindowA;
}
inline float MINDCF() {
  return GameConstants::playTimeWindowB;
}
inline float MINTSOAMN() {
  return GameConstants::opponentNoteWindow;
}
inline int ISOPNINTU() {
  return GameConstants::chartParseSwitch;
}
inline int ISBINGAME() {
  return GameConstants::playStartSwitch;
}
inline int NUMBCFCHAR() {
  return GameConstants::leadInBeats;
}
inline float MAX_CAMERA_ASPECT() {
  return GameConstants::maxAspect;
}
// The extra delay every note's arrival carries, so beats and boxes share one time base.
// The output latency is not in it: the song clock already subtracts the device's own.
inline float ArrivalShift() {
  return DTPMUSIC() + DTCDEF();
}
}  // namespace tuning

#pragma once
// Something that follows the song's beat (characters, small animations).
class ITickReceiver {
 public:
  virtual ~ITickReceiver() = default;
  virtual void Tick(int bpm) = 0;
};

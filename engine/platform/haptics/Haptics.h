#pragma once
// Haptic feedback: light, medium and heavy impacts and a continuous haptic with intensity,
// sharpness and duration. On the desktop they rumble the first attached game controller
// (SDL's game-controller rumble, else SDL's haptic API on the same device); without one they
// are written to the log instead.
#include <string>

namespace engine {

class Haptics {
 public:
  enum class Impact { Light, Medium, Heavy };
  // How a request was carried out.
  enum class Route { Off, Rumble, Haptic, Logged };

  // The player's switch: while off, every request does nothing.
  static void SetEnabled(bool on);
  static bool enabled();
  // Opens the controller subsystems ahead of the first request (it takes a few milliseconds,
  // so a scene that plays haptics calls it while it is built; menus never need it).
  static void Prepare();

  static Route Play(Impact impact);
  static Route StartContinuous(float intensity, float sharpness, float seconds);
  static Route StopContinuous();

  // Closes the controller and the subsystems (at shutdown, and between tests).
  static void Shutdown();

  static const char* Name(Impact impact);
};

}  // namespace engine

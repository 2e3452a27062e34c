/*
 * Leaves one log line where a consent prompt would go.
 */
#include "game/services/AppTrackingController.h"

#include "engine/core/Log.h"

void AppTrackingController::StartTracking() {
  engine::Log::Info("Tracking consent: nothing to ask on this platform");
}

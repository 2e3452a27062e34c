/*
 * Forwards each message to the engine's info log with a fixed suffix.
 */
#include "game/core/CustomDebug.h"

#include "engine/core/Log.h"

void CustomDebug::Log(const std::string& message) { engine::Log::Info(message + " OstraDebug "); }

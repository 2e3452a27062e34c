/*
 * Passes the game's scene registration and start scene to the engine, whose result becomes the
 * exit code.
 */
#include "engine/app/App.h"
#include "game/scenes/GameScenes.h"

int main(int argc, char** argv) {
  return engine::App::Main(argc, argv, &RegisterGameScenes, kStartScene);
}

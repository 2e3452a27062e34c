#pragma once
// The menu scenes from launch to play: "Loading", "Main", "Home", "ModeSelect" and the plain
// "LevelSelect". Each builder makes its scene's objects in the current world.
namespace engine {
class World;
}

void RegisterMenuScenes(engine::World& world);

void BuildLoadingScene();
void BuildMainScene();
void BuildHomeScene();
void BuildModeSelectScene();
void BuildLevelSelectScene();

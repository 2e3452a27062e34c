#pragma once
// The box colours by count band (GameColors) on an object of the current scene.
class GameColors;

GameColors* AddGameColors();

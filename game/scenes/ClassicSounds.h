#pragma once
// The classic screens' own sound player (the result screen's star sounds) with the menu
// melody it steps, on an object of the current scene.
class GameSounds;

GameSounds* AddGameSounds();

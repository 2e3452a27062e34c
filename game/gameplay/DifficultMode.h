#pragma once
// Difficulty of a play, as the level controller holds it.
enum class DifficultMode { easy = 0, normal = 1, hard = 2 };

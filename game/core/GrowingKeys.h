#pragma once
// The stored keys whose values only grow: bests, unlocks and shown-once flags keep
// the highest value, counters add up. Told to the preference store so two games on
// one data folder never write each other's progress back.
void RegisterGrowingKeys();

#pragma once
// The trainer a hunt is planned for: the game and the trainer's ID and secret
// ID, as the current profile holds them. Pages take it through their
// `takeTrainer` slot whenever the profile changes and once at start-up.
#include <cstdint>

// The games a profile can name, in the order of the profile bar's list
// (R/S and FR/LG share an entry: their generators are the same).
enum class GameVersion : uint8_t { Diamond, Pearl, Platinum, RubySapphire, Emerald, FireRedLeafGreen };

struct Trainer {
  GameVersion version = GameVersion::Diamond;
  uint32_t tid = 0;
  uint32_t sid = 0;
};

inline constexpr bool IsDsGame(GameVersion v) { return v <= GameVersion::Platinum; }

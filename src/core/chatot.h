#pragma once
// Chatot's chatter: the pitch a recorded cry plays at, taken from the draw of
// the frame it is heard on.
#include <cstdint>

// Pitch value 0-99 of a draw (the upper 16 bits of the stepped seed).
inline constexpr uint32_t ChatotPitch(uint32_t draw) { return ((draw % 8192) * 100) >> 13; }

// Bands the player can hear: 0 低, 1 やや低, 2 中, 3 やや高, 4 高.
inline constexpr int ChatotBand(uint32_t pitch) {
  return pitch < 20 ? 0 : pitch < 40 ? 1 : pitch < 60 ? 2 : pitch < 80 ? 3 : 4;
}

inline constexpr const char* kChatotBandNames[5] = {"低", "やや低", "中", "やや高", "高"};
// The same bands as letters, for typed sequences: L, ML, M, MH, H.
inline constexpr const char* kChatotBandLetters[5] = {"L", "ML", "M", "MH", "H"};

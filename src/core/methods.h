#pragma once
// The generation layouts of the games, the Restricted rule of the event
// layouts, the radar-chain shiny layout and the identification of a layout
// from a PID and its IV words.
#include <array>
#include <cstdint>
#include <string>

enum class GenMethod : int {
  NormalDPorGBA = 0,
  NonEventDPorGBA = 1,
  NormalGBA = 2,
  RareGBAEvent = 3,
  RareGBA = 4,
  UltraRareGBA = 5,
  UncommonGBAEvent = 6,
  UltraRareGBAEvent = 7,
};
inline constexpr int kGenMethodCount = 8;

struct GapLayout {
  int gap1;
  int gap2;
};

struct GenMethodInfo {
  const char* caption;    // check box caption
  const char* listLabel;  // label in the IV-to-PID listing
  bool reversed;          // high half drawn first
  int layoutCount;        // 1, or 3 for RareGBAEvent
  GapLayout layouts[3];
};

const GenMethodInfo& MethodInfo(GenMethod m);
inline const GenMethodInfo& MethodInfo(int m) { return MethodInfo(static_cast<GenMethod>(m)); }

// Event layouts: Restricted when the origin seed is below 0xF000.
inline constexpr bool IsRestrictedOrigin(uint32_t origin) { return origin < 0xF000; }
inline const char* RestrictedSuffix(uint32_t origin) {
  return IsRestrictedOrigin(origin) ? " : Restricted" : " : UnRestricted";
}

// A creature made forward from origin O by one gap layout.
struct Generated {
  uint32_t pid;
  uint32_t ivComposite;
};
Generated GenerateForward(uint32_t origin, bool reversed, GapLayout layout);
Generated GenerateForward(uint32_t origin, GenMethod m);  // first layout of m

// Radar chain: 17 draws from origin O (PID low/high bits 0-2, 13 bit draws,
// IV word 1, IV word 2).
Generated GenerateChainShiny(uint32_t origin, uint32_t tid, uint32_t sid);

// " Normal GBA/DP", ..., a reversed label with its Restricted suffix, or
// "一致無し".
std::string IdentifyMethod(uint32_t pid, uint32_t ivWord1, uint32_t ivWord2);
// The plain 2 x 65,536 scan the above replaces; kept as the reference.
std::string IdentifyMethodLiteral(uint32_t pid, uint32_t ivWord1, uint32_t ivWord2);

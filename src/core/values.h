#pragma once
// What is read out of a PID and out of IV words: nature, ability slot, gender
// value, shininess, the six IVs, Hidden Power; the name tables and the text
// helpers of every list and memo line. Texts are UTF-8.
#include <array>
#include <cstdint>
#include <string>

inline constexpr uint32_t PIDFromSeeds(uint32_t lowSeed, uint32_t highSeed) {
  return (highSeed & 0xFFFF0000u) | (lowSeed >> 16);
}
inline constexpr uint32_t PIDFromTwinSeeds(uint32_t lowSeed, uint32_t highSeed) {
  return PIDFromSeeds(lowSeed, highSeed) ^ 0x80008000u;
}
inline constexpr uint32_t IVCompositeFromDraws(uint32_t first, uint32_t second) {
  return (first & 0x7FFF) | ((second & 0x7FFF) << 15);
}
inline constexpr bool IsShinyPID(uint32_t pid, uint32_t tid, uint32_t sid) {
  return (tid ^ sid ^ (pid >> 16) ^ (pid & 0xFFFF)) < 8;
}

// Names in the games' order (index = PID mod 25 / Hidden Power type index).
extern const std::array<const char*, 25> kNatureNames;
extern const std::array<const char*, 16> kHiddenPowerTypeNames;
inline constexpr const char* kAnyChoice = "指定無し";
inline constexpr const char* kAbility1 = "特性１";
inline constexpr const char* kAbility2 = "特性２";
// Display-order labels: HP, Attack, Defense, Sp. Attack, Sp. Defense, Speed.
extern const std::array<const char*, 6> kStatLabels;
// Storage index (HP, Atk, Def, Spe, SpA, SpD) of each display position.
inline constexpr std::array<int, 6> kDisplayToStorage = {0, 1, 2, 4, 5, 3};

// plainFlag 1: the name; otherwise "%02X(%s)".
std::string NatureText(uint32_t value, int plainFlag);
const std::string& AbilityText(uint32_t value);
// ",★%d" when tsv ^ pidHigh ^ pidLow (signed) <= 7, otherwise " ".
std::string ShinyMarkText(uint32_t pid, uint32_t tsv);

inline int HiddenPowerTypeOf(const uint32_t iv[6]) {
  int t = 0;
  for (int i = 0; i < 6; ++i) t += static_cast<int>(iv[i] & 1) << i;
  return t * 15 / 63;
}
inline int HiddenPowerPowerOf(const uint32_t iv[6]) {
  int p = 0;
  for (int i = 0; i < 6; ++i) p += static_cast<int>((iv[i] >> 1) & 1) << i;
  return p * 40 / 63 + 30;
}

class cPID {
 public:
  constexpr cPID() = default;
  constexpr explicit cPID(uint32_t p) : pid(p) {}
  constexpr uint32_t Nature() const { return pid % 25; }
  constexpr uint32_t Ability() const { return pid & 1; }
  constexpr uint32_t Gender() const { return pid & 0xFF; }
  constexpr uint32_t Value() const { return pid; }
  constexpr bool IsShiny(uint32_t tid, uint32_t sid) const { return IsShinyPID(pid, tid, sid); }
  uint32_t pid = 0;
};

class cIVs {
 public:
  constexpr cIVs() = default;
  constexpr explicit cIVs(uint32_t c) : composite(c) {
    for (int i = 0; i < 6; ++i) iv[i] = (c >> (5 * i)) & 31;
  }
  uint32_t HP() const { return iv[0]; }
  uint32_t Atk() const { return iv[1]; }
  uint32_t Def() const { return iv[2]; }
  uint32_t Spe() const { return iv[3]; }
  uint32_t SpA() const { return iv[4]; }
  uint32_t SpD() const { return iv[5]; }
  uint32_t Composite() const { return composite; }
  // Sum of values[i] << 5i, storage order; values above 31 carry over.
  static uint32_t Pack(const int32_t values[6]) {
    uint32_t c = 0;
    for (int i = 0; i < 6; ++i) c += static_cast<uint32_t>(values[i]) << (5 * i);
    return c;
  }
  void CopyOut(uint32_t dest[6]) const {
    for (int i = 0; i < 6; ++i) dest[i] = iv[i];
  }
  int HiddenPowerType() const { return HiddenPowerTypeOf(iv); }
  const char* HiddenPowerTypeName() const { return kHiddenPowerTypeNames[HiddenPowerType()]; }
  int HiddenPowerPower() const { return HiddenPowerPowerOf(iv); }
  // "%02d,%02d,%02d,%02d,%02d,%02d" in display order.
  std::string Text() const;

  uint32_t composite = 0;
  uint32_t iv[6] = {0, 0, 0, 0, 0, 0};
};

struct strMezapa {
  std::string typeName;
  int32_t power = 30;
};

// The IVs a running list or search is looking at, and their Hidden Power.
struct CurrentIVsRecord {
  int32_t ivs[6] = {0, 0, 0, 0, 0, 0};
  std::string hpTypeName;
  int32_t hpPower = 0;
};
// One per thread: a search on a worker and the window's tools each have their own.
extern thread_local CurrentIVsRecord CurrentIVs;

// Hidden Power of CurrentIVs.ivs.
strMezapa ComputeHiddenPower();

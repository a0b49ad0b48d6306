// The daycare's and the ID's draws, one position at a time.
#include "core/species.h"
#include "gbaegg/gbaegg.h"

namespace {

// Works out what one generator position gives: the step's PID or low half, the pick-up's IVs, or a
// trainer's IDs. Generators come in by value, so each call starts from the caller's position and
// leaves it unmoved, which lets a run try many variants from one state. The order of the draws is
// the rule itself; one draw more or less shifts everything after it.
constexpr uint16_t kNidoranF = 29, kNidoranM = 32, kIllumise = 314, kVolbeat = 313;

// The pick-up gaps, measured by the community (not in the game's code).
constexpr EggGaps kEmeraldGaps[kEggTimingCount] = {{0, 0, 1}, {0, 1, 1}, {0, 0, 2}, {0, 0, 0}};
constexpr EggGaps kRsFrlgGaps[kEggTimingCount] = {{1, 0, 1}, {0, 1, 1}, {1, 0, 2}, {0, 0, 2}};

}  // namespace

bool TimingOffered(GbaFamily f, EggTiming t) { return f != GbaFamily::Emerald || t != EggTiming::Mixed; }

EggGaps GapsOf(GbaFamily f, EggTiming t) {
  return (f == GbaFamily::Emerald ? kEmeraldGaps : kRsFrlgGaps)[static_cast<int>(t)];
}

std::optional<EmeraldHeld> EmeraldHeldEgg(Gen3Rng main, uint16_t frameSeed, int compat, int everstoneNature,
                                          int vblankEvery) {
  if (!CompatibilityPasses(main.Next(), compat)) return std::nullopt;
  Gen3Rng second{frameSeed};
  // The || matters: without an Everstone no draw is spent on it, so the low half comes from the
  // second main draw; when the Everstone's draw fails, it comes from the third.
  if (everstoneNature < 0 || !EverstoneInherits(main.Next())) {
    const uint32_t low = main.Next() % 0xFFFEu + 1u;
    return EmeraldHeld{(uint32_t{second.Next()} << 16) | low, 0};
  }
  EmeraldHeld h;
  for (int pass = 1; pass <= kEverstonePasses; ++pass) {
    const uint32_t high = second.Next();
    h.pid = (high << 16) | main.Next();
    h.passes = static_cast<uint16_t>(pass);
    if (h.pid % 25 == static_cast<uint32_t>(everstoneNature) && h.pid != 0) break;
    if (vblankEvery > 0 && pass % vblankEvery == 0) main.Next();
  }
  return h;
}

std::optional<uint16_t> HeldLowHalf(Gen3Rng main, int compat) {
  if (!CompatibilityPasses(main.Next(), compat)) return std::nullopt;
  // The remainder and the + 1 keep the half within 1 to 0xFFFE: a draw of 0xFFFF gives 2, a draw
  // of 0 gives 1.
  return static_cast<uint16_t>(main.Next() % 0xFFFEu + 1u);
}

void RemoveIvIndex(std::array<uint8_t, 6>& list, int k) {
  // With k = 2, 0 1 2 3 4 5 becomes 0 1 3 4 5 5: five entries move up and the last 5 stays behind.
  list[static_cast<size_t>(k)] = 0xFF;
  const std::array<uint8_t, 6> old = list;
  size_t j = 0;
  for (uint8_t v : old)
    if (v != 0xFF) list[j++] = v;
}

EggPickup PickUpEgg(GbaFamily f, Gen3Rng main, EggGaps gaps, const ParentIvs& parents) {
  EggPickup p;
  if (f != GbaFamily::Emerald) p.high = main.Next();
  for (int i = 0; i < gaps.beforeIv1; ++i) main.Next();
  const uint32_t v1 = main.Next();
  for (int i = 0; i < gaps.beforeIv2; ++i) main.Next();
  const uint32_t v2 = main.Next();
  for (int i = 0; i < gaps.beforeInherit; ++i) main.Next();
  // Each draw's top bit is dropped; HP lands in bits 0-4, Spe in bits 15-19.
  p.ivs = (v1 & 0x7FFF) | ((v2 & 0x7FFF) << 15);
  std::array<uint8_t, 6> avail = {0, 1, 2, 3, 4, 5};
  std::array<uint8_t, 3> stat{};
  for (int i = 0; i < 3; ++i) {
    stat[static_cast<size_t>(i)] = avail[static_cast<size_t>(main.Next() % (6 - i))];
    RemoveIvIndex(avail, f == GbaFamily::Emerald ? i : stat[static_cast<size_t>(i)]);
  }
  for (int i = 0; i < 3; ++i) {
    const uint32_t slot = main.Next() % 2;
    const uint8_t s = stat[static_cast<size_t>(i)];
    // Clears the stat's five bits before writing the parent's value, which must be at most 31 or
    // it would spill into the next stat.
    p.ivs = (p.ivs & ~(31u << (5 * s))) | (uint32_t{parents[slot][s]} << (5 * s));
    p.from[s] = static_cast<uint8_t>(slot + 1);
  }
  return p;
}

uint16_t GbaEggSpecies(uint16_t dex, uint32_t pid) {
  if (!(pid & 0x8000)) return dex;
  if (dex == kNidoranF) return kNidoranM;
  if (dex == kIllumise) return kVolbeat;
  return dex;
}

int ShinyKind(uint32_t pid, uint32_t tid, uint32_t sid) {
  const uint32_t v = tid ^ sid ^ (pid >> 16) ^ (pid & 0xFFFF);
  return v == 0 ? 2 : (v < 8 ? 1 : 0);
}

uint16_t FrameSeedOf(int64_t advance, const EmeraldFrames& f) {
  // The cast wraps modulo 65536: advance 0 with calibration 18 and nothing else gives -17, so seed
  // 65519.
  return static_cast<uint16_t>(advance + 1 - f.calibration - 3 * int64_t{f.redraws} - f.matchCallDraws);
}

bool GbaIdWant::Accepts(uint16_t t, uint16_t s) const {
  if (tid && *tid != t) return false;
  if (sid && *sid != s) return false;
  if (shinyPid && (t ^ s ^ (*shinyPid >> 16) ^ (*shinyPid & 0xFFFF)) >= 8) return false;
  return true;
}

GbaIdRow GbaIdAt(GbaFamily f, uint16_t seed, int64_t advance) {
  Gen3Rng rng{seed};
  for (int64_t i = 0; i < advance; ++i) rng.Next();
  GbaIdRow r;
  r.seed = seed;
  r.advance = advance;
  r.family = static_cast<uint8_t>(f);
  if (f == GbaFamily::RubySapphire) {
    r.sid = rng.Next();
    r.tid = rng.Next();
  } else {
    r.tid = seed;
    r.sid = rng.Next();
  }
  return r;
}

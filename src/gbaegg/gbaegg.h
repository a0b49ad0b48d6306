#pragma once
// Eggs and trainer IDs of Ruby/Sapphire, FireRed/LeafGreen and Emerald, as
// the games make them, forward (frames → eggs, IDs) and backward (wanted egg
// or ID → the frames and seeds that give it).
//
// The daycare, once every 256 steps with both slots taken and no egg waiting:
//   compatibility draw r: an egg iff compat > r * 100 / 0xFFFF
//   R/S, FR/LG: the next draw d gives the PID's low half d % 0xFFFE + 1; the
//     high half is the first draw when the egg is picked up
//   Emerald: the second generator (same steps) is seeded with the frames since
//     power-on (mod 65536); with an Everstone on the nature parent (the
//     female, or the Ditto) one draw e inherits the nature iff e < 0x7FFF;
//     without inheritance PID = Random2 << 16 | (Random % 0xFFFE + 1), with it
//     PID = Random2 << 16 | Random, repeated up to 2401 times until the PID's
//     nature is the parent's and the PID is not 0 (the last one stays)
// Pick-up (after the high half in R/S and FR/LG): IV draw 1 (HP, Atk, Def),
// IV draw 2 (Spe, SpA, SpD), three stat draws avail[d % (6 - i)], three
// parent draws d % 2 (daycare slot 0 or 1); the later pick of a stat wins.
// The games remove a picked stat from `avail` at the wrong position: Emerald
// at position i, R/S and FR/LG at the position named by the stat's number.
// Where the frame's interrupt falls between those draws is not in the code:
// the timings Normal/Split/Alternate/Mixed are the community's measured gaps.
//
// Trainer IDs: R/S draw the secret ID, then the ID, from the boot seed (the
// clock's); FR/LG and Emerald take the ID from the timer when the naming
// screen closes, seed the generator with it and draw the secret ID later.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/progress.h"
#include "platform/table.h"

// The three rule families of the GBA games.
enum class GbaFamily : uint8_t { RubySapphire, FireRedLeafGreen, Emerald };
inline constexpr int kGbaFamilyCount = 3;
inline constexpr std::array<const char*, kGbaFamilyCount> kGbaFamilyCodes = {"RS", "FRLG", "E"};
inline constexpr std::array<const char*, kGbaFamilyCount> kGbaFamilyNames = {
    "ルビー・サファイア", "ファイアレッド・リーフグリーン", "エメラルド"};

// Where the frame's interrupt draws fall in the pick-up sequence.
enum class EggTiming : uint8_t { Normal, Split, Alternate, Mixed };
inline constexpr int kEggTimingCount = 4;
inline constexpr std::array<const char*, kEggTimingCount> kEggTimingCodes = {"normal", "split", "alternate", "mixed"};
inline constexpr std::array<const char*, kEggTimingCount> kEggTimingNames = {"Normal", "Split", "Alternate", "Mixed"};

// Draws skipped before IV draw 1, before IV draw 2 and before the six
// inheritance draws.
struct EggGaps {
  uint8_t beforeIv1 = 0, beforeIv2 = 0, beforeInherit = 0;
};
// Emerald has no Mixed timing.
bool TimingOffered(GbaFamily f, EggTiming t);
EggGaps GapsOf(GbaFamily f, EggTiming t);

// ---- The rules, one draw at a time ----------------------------------------------

// The games' generator: each draw steps the state and gives its upper half.
struct Gen3Rng {
  uint32_t state = 0;
  uint16_t Next() {
    state = state * 0x41C64E6Du + 0x6073u;
    return static_cast<uint16_t>(state >> 16);
  }
};

inline constexpr bool CompatibilityPasses(uint16_t r, int compat) {
  return compat > static_cast<int>((uint32_t{r} * 100u) / 0xFFFFu);
}
// The Everstone's draw: `e >= USHRT_MAX / 2` keeps the nature from being inherited.
inline constexpr bool EverstoneInherits(uint16_t e) { return e < 0x7FFF; }
inline constexpr int kEverstonePasses = 2401;

// What the Emerald daycare made at the step: the whole PID.
struct EmeraldHeld {
  uint32_t pid = 0;
  uint16_t passes = 0;  // passes of the Everstone loop (0: the nature was not inherited)
};
// From `main` placed before the compatibility draw. everstoneNature: the
// nature of the nature parent holding an Everstone, -1 when it holds none.
// vblankEvery: one interrupt draw of the main generator after every that
// many passes of the Everstone loop (0: none).
std::optional<EmeraldHeld> EmeraldHeldEgg(Gen3Rng main, uint16_t frameSeed, int compat, int everstoneNature,
                                          int vblankEvery = 0);
// R/S and FR/LG: the PID's low half (1-0xFFFE) the step made, from `main`
// placed before the compatibility draw.
std::optional<uint16_t> HeldLowHalf(Gen3Rng main, int compat);

// `RemoveIVIndexFromList` of the games: marks position k and moves the
// entries left after it to the front; the tail keeps its stale values.
void RemoveIvIndex(std::array<uint8_t, 6>& list, int k);

// The pick-up's draws: R/S and FR/LG's high half, the IVs (storage order HP,
// Atk, Def, Spe, SpA, SpD, five bits each) and where each stat came from
// (0 drawn, 1 slot 0, 2 slot 1).
struct EggPickup {
  uint16_t high = 0;
  uint32_t ivs = 0;
  std::array<uint8_t, 6> from{};
};
using ParentIvs = std::array<std::array<uint8_t, 6>, 2>;  // daycare slots 0 and 1, storage order
EggPickup PickUpEgg(GbaFamily f, Gen3Rng main, EggGaps gaps, const ParentIvs& parents);

// The species the PID hatches: Nidoran♀'s and Illumise's eggs with PID bit 15
// set are Nidoran♂ and Volbeat.
uint16_t GbaEggSpecies(uint16_t dex, uint32_t pid);
// 0 not shiny, 1 shiny, 2 when tid ^ sid ^ both halves is 0.
int ShinyKind(uint32_t pid, uint32_t tid, uint32_t sid);

// ---- Eggs: requests and rows ------------------------------------------------------

// The daycare and the trainer, the same for every frame.
struct EggSetup {
  GbaFamily family = GbaFamily::Emerald;
  int compat = 70;           // 20, 50 or 70
  int everstoneNature = -1;  // Emerald: nature of the female (or Ditto) holding an Everstone; -1 none
  uint16_t dex = 1;          // the egg's species (Nidoran♀ and Illumise give their male forms too)
  ParentIvs parents{};
  uint32_t tid = 0, sid = 0;
};

// Emerald: the frames since power-on, from the main generator's advances at
// the held step: advance + 1 - calibration - 3 per redraw - the Match Call
// draws (the 10th step after Continue draws once, then at most once every
// 10 minutes on a 10th step, more when a call starts).
struct EmeraldFrames {
  int calibration = 18;
  int redraws = 0;
  int matchCallDraws = 0;
  int loopVBlankEvery = 0;  // see EmeraldHeldEgg
};
uint16_t FrameSeedOf(int64_t advance, const EmeraldFrames& f);

struct EggFilter {
  uint32_t natures = (1u << 25) - 1;  // bit n: nature n wanted
  int ability = -1;                   // -1 any, 0, 1
  int gender = -1;                    // -1 any, 0 ♂, 1 ♀, 2 genderless
  bool shinyOnly = false;
  std::array<int, 6> ivMin{0, 0, 0, 0, 0, 0};        // storage order
  std::array<int, 6> ivMax{31, 31, 31, 31, 31, 31};  // storage order
  int hpType = -1;
  int hpMinPower = 30;
};

struct GbaEggRow {
  uint32_t heldSeed = 0;  // the generator's seed the held advance counts from
  int64_t heldAdvance = 0;
  uint16_t frameSeed = 0;  // Emerald: Random2's seed (frames since power-on, mod 65536)
  uint8_t redraws = 0;     // Emerald: the redraws the frame seed assumes
  uint16_t passes = 0;     // Emerald: the Everstone loop's passes
  uint32_t pickupSeed = 0;
  int64_t pickupAdvance = 0;
  uint8_t timing = 0;  // EggTiming
  uint8_t family = 0;  // GbaFamily
  uint32_t pid = 0;
  uint32_t ivs = 0;  // storage order
  std::array<uint8_t, 6> from{};
  uint16_t dex = 0;
  int8_t gender = 0;  // 0 ♂, 1 ♀, 2 genderless
  uint8_t shiny = 0;  // ShinyKind
};

using GbaEggSink = std::function<void(std::vector<GbaEggRow>&&)>;

struct GbaEggOutcome {
  uint64_t total = 0;  // held and pick-up positions of the request
  bool stopped = false;
  bool truncated = false;  // more than the limit matched
  size_t rows = 0;
};

inline constexpr int64_t kMaxEggAdvances = 10000000;
inline constexpr size_t kMaxGbaEggRows = 1000000;

// One held seed and one pick-up seed (Emerald: 0 both), a window of each, one
// timing: every egg of the windows' cross product the filter lets through,
// by held advance, then pick-up advance.
struct GbaEggListRequest {
  EggSetup setup;
  uint32_t heldSeed = 0;
  int64_t heldFirst = 0, heldCount = 20;
  EmeraldFrames frames;
  uint32_t pickupSeed = 0;
  int64_t pickupFirst = 0, pickupCount = 20;
  EggTiming timing = EggTiming::Normal;
  EggFilter filter;
  RunProgress* progress = nullptr;
};
// Throws ConvertError for a bad request (before any row).
GbaEggOutcome ListGbaEggs(const GbaEggListRequest& r, const GbaEggSink& onRows);

// Every seed of the lists and advance of the windows, the timings chosen and
// (Emerald) each redraw count of the range: the eggs the filter wants. Emerald's
// rows come by held advance (then redraws, then pick-up); R/S and FR/LG's,
// whose nature needs both halves, by pick-up (then held).
struct GbaEggSearchRequest {
  EggSetup setup;
  std::vector<uint32_t> heldSeeds{0};
  int64_t heldMin = 0, heldMax = 1000;
  EmeraldFrames frames;  // its redraws are the least tried
  int redrawsMax = 0;
  std::vector<uint32_t> pickupSeeds{0};
  int64_t pickupMin = 0, pickupMax = 1000;
  std::array<bool, kEggTimingCount> timings{true, false, false, false};
  EggFilter filter;
  size_t maxRows = 1000;
  RunProgress* progress = nullptr;
};
GbaEggOutcome SearchGbaEggs(const GbaEggSearchRequest& r, const GbaEggSink& onRows);

// The egg of one held and one pick-up position; nullopt when the step makes none.
std::optional<GbaEggRow> GbaEggAt(const EggSetup& s, uint32_t heldSeed, int64_t heldAdvance,
                                  const EmeraldFrames& frames, uint32_t pickupSeed, int64_t pickupAdvance,
                                  EggTiming timing);

// ---- Trainer IDs -------------------------------------------------------------------

struct GbaIdRow {
  uint32_t seed = 0;    // R/S: the boot seed; FR/LG and Emerald: the timer's value, which is the ID
  int64_t advance = 0;  // draws before the secret ID's
  uint16_t tid = 0, sid = 0;
  uint8_t family = 0;
};
using GbaIdSink = std::function<void(std::vector<GbaIdRow>&&)>;
using GbaIdOutcome = GbaEggOutcome;

// What an ID search wants; an empty field takes any.
struct GbaIdWant {
  std::optional<uint16_t> tid, sid;
  std::optional<uint32_t> shinyPid;  // the pair makes this PID shiny
  bool Accepts(uint16_t tid, uint16_t sid) const;
};

// The IDs of one seed's advances (R/S: the secret ID at the advance, the ID
// after it; FR/LG and Emerald: the ID is the seed, the secret ID the draw
// after `advance` others).
GbaIdRow GbaIdAt(GbaFamily f, uint16_t seed, int64_t advance);

struct GbaIdListRequest {
  GbaFamily family = GbaFamily::Emerald;
  uint16_t seed = 0;
  int64_t first = 0, count = 1000;
  GbaIdWant want;
  RunProgress* progress = nullptr;
};
GbaIdOutcome ListGbaIds(const GbaIdListRequest& r, const GbaIdSink& onRows);

// Seeds: R/S's boot seeds, FR/LG and Emerald's timer values; empty: all
// 65536 (FR/LG and Emerald with a wanted ID: that one).
struct GbaIdSearchRequest {
  GbaFamily family = GbaFamily::Emerald;
  std::vector<uint32_t> seeds;
  int64_t advanceMin = 0, advanceMax = 1000;
  GbaIdWant want;
  size_t maxRows = 1000;
  RunProgress* progress = nullptr;
};
// Rows by seed, then advance.
GbaIdOutcome SearchGbaIds(const GbaIdSearchRequest& r, const GbaIdSink& onRows);

// ---- Tables ----------------------------------------------------------------------

const std::vector<TableColumn<GbaEggRow>>& GbaEggColumns(GbaFamily f);
const std::vector<TableColumn<GbaIdRow>>& GbaIdColumns(GbaFamily f);

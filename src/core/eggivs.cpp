#include "core/eggivs.h"

namespace {

// Stat picked by each remainder, one row per pick (divisors 6, 5, 4). Earlier
// picks are not removed, so a stat can be picked again.
constexpr int32_t kPick1[6] = {0, 1, 2, 3, 4, 5};
constexpr int32_t kPick2[5] = {1, 2, 3, 4, 5};
constexpr int32_t kPick3[4] = {1, 3, 4, 5};
constexpr const int32_t* kPickRows[3] = {kPick1, kPick2, kPick3};

int32_t PickedStat(int pick, uint32_t draw) { return kPickRows[pick][draw % static_cast<uint32_t>(6 - pick)]; }
int32_t PickedParent(uint32_t draw) { return static_cast<int32_t>(draw & 1); }

}  // namespace

void cInheritance::PickStats() {
  for (int i = 0; i < 3; ++i) stats[i] = PickedStat(i, Draw());
}

void cInheritance::PickParents() {
  for (int i = 0; i < 3; ++i) parents[i] = PickedParent(Draw());
}

void cInheritance::ApplyInheritance() {
  for (int k = 0; k < 6; ++k) childIVs[k] = static_cast<int32_t>(randomIVs.iv[k]);
  for (int i = 0; i < 3; ++i) childIVs[stats[i]] = parentIVs[parents[i]][stats[i]];
  childComposite = cIVs::Pack(childIVs);
  for (int i = 0; i < 3; ++i) {
    resultStats[i] = stats[i];
    resultParents[i] = parents[i];
  }
}

void cInheritance::Run(uint32_t seed, const int32_t parentIVsIn[12]) {
  state = seed;
  for (int p = 0; p < 2; ++p)
    for (int k = 0; k < 6; ++k) parentIVs[p][k] = parentIVsIn[p * 6 + k];
  randomIVs = cIVs(DrawIVComposite());
  PickStats();
  PickParents();
  ApplyInheritance();
}

InheritanceResult cInheritance::GetResult() const {
  InheritanceResult r;
  r.randomComposite = randomComposite;
  r.childComposite = childComposite;
  for (int i = 0; i < 3; ++i) {
    r.stats[i] = resultStats[i];
    r.parents[i] = resultParents[i];
  }
  return r;
}

InheritanceResult EggFromDraws(const uint32_t draws[kEggDraws], const int32_t parentIVs[12]) {
  cInheritance egg;
  for (int p = 0; p < 2; ++p)
    for (int k = 0; k < 6; ++k) egg.parentIVs[p][k] = parentIVs[p * 6 + k];
  egg.randomComposite = IVCompositeFromDraws(draws[0], draws[1]);
  egg.randomIVs = cIVs(egg.randomComposite);
  for (int i = 0; i < 3; ++i) egg.stats[i] = PickedStat(i, draws[2 + i]);
  for (int i = 0; i < 3; ++i) egg.parents[i] = PickedParent(draws[5 + i]);
  egg.ApplyInheritance();
  return egg.GetResult();
}

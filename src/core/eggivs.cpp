#include "core/eggivs.h"

namespace {

int32_t PickedParent(uint32_t draw) { return static_cast<int32_t>(draw & 1); }

}  // namespace

void cInheritance::PickStats() {
  for (int i = 0; i < 3; ++i) stats[i] = EggPickedStat(i, Draw());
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
  for (int i = 0; i < 3; ++i) egg.stats[i] = EggPickedStat(i, draws[2 + i]);
  for (int i = 0; i < 3; ++i) egg.parents[i] = PickedParent(draws[5 + i]);
  egg.ApplyInheritance();
  return egg.GetResult();
}

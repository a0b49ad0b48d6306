#include "wild/rerollwalk.h"

#include <algorithm>
#include <bit>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

#include "core/divisors.h"
#include "core/prng.h"

namespace {

constexpr int kLanes = 8;

// Two steps back in one.
constexpr uint32_t kMul2 = kBackMul * kBackMul, kAdd2 = kBackMul * kBackAdd + kBackAdd;

bool EndsRerolls(uint32_t t, uint32_t key) { return HasNatureOfKey((t & 0xFFFF0000u) | (PrevSeed(t) >> 16), key); }

// d/100 of a seed's draw: (d >> 4) / 41 by a multiplication, exact for
// every draw.
constexpr uint32_t kPercentMul = 25576, kPercentShift = 20;
constexpr bool PercentsExact() {
  for (uint32_t d = 0; d <= 0xFFFF; ++d)
    if (((d >> 4) * kPercentMul) >> kPercentShift != d / kDiv100) return false;
  return true;
}
static_assert(kDiv100 == 16 * 41 && PercentsExact());

constexpr std::array<uint32_t, 4> kEveryPercent = {~0u, ~0u, ~0u, ~0u};

bool Passes(const WalkTest& test, uint32_t t) {
  const uint32_t p = (((t * test.mul + test.add) >> 20) * kPercentMul) >> kPercentShift;
  return (test.admitted[p >> 5] >> (p & 31)) & 1;
}

using RunFn = void (*)(const uint32_t*, const uint32_t*, size_t, const WalkLook&, std::vector<WalkHit>&);

// One walk at a time: the reference the lanes below follow.
void RunOne(const uint32_t* ts, const uint32_t* natures, size_t count, const WalkLook& look,
            std::vector<WalkHit>& out) {
  for (size_t w = 0; w < count; ++w) {
    const uint32_t natureLo = natures[w] * kDiv25, key = 25 - natures[w];
    uint32_t t = ts[w];
    for (int32_t back = 2;; back += 2, t = t * kMul2 + kAdd2) {
      const uint32_t d = t >> 16;
      bool hit = false;
      for (int k = 0; k < look.count; ++k) {
        const WalkTest& test = look.tests[static_cast<size_t>(k)];
        hit |= (test.sync ? d < kDiv2 : d - natureLo < kDiv25) && Passes(test, t);
      }
      if (hit) out.push_back({static_cast<uint32_t>(w), back, t});
      if (EndsRerolls(t, key) || back + 2 >= look.maxBack) break;
    }
  }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define DPRNG_AVX2 [[gnu::target("avx2")]]

DPRNG_AVX2 inline __m256i Set(uint32_t v) { return _mm256_set1_epi32(static_cast<int>(v)); }
DPRNG_AVX2 inline __m256i Mul(__m256i a, uint32_t b) { return _mm256_mullo_epi32(a, Set(b)); }
// a <= b, unsigned
DPRNG_AVX2 inline __m256i AtMost(__m256i a, __m256i b) { return _mm256_cmpeq_epi32(_mm256_min_epu32(a, b), a); }
DPRNG_AVX2 inline __m256i Load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
DPRNG_AVX2 inline uint32_t MaskOf(__m256i m) {
  return static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(m)));
}
// A test made ready for the lanes.
struct TestLanes {
  __m256i mul, add, words;
  bool sync, every;
  bool previous;  // the first draw's seed is t's previous one
};
DPRNG_AVX2 inline TestLanes LanesOf(const WalkTest& test) {
  const std::array<uint32_t, 4>& a = test.admitted;
  return {Set(test.mul),
          Set(test.add),
          _mm256_setr_epi32(static_cast<int>(a[0]), static_cast<int>(a[1]), static_cast<int>(a[2]),
                            static_cast<int>(a[3]), 0, 0, 0, 0),
          test.sync,
          a == kEveryPercent,
          test.mul == kBackMul && test.add == kBackAdd};
}
// A test's admitted d/100 of the first draws of t (prev: t's previous seed).
// The percentage as (d >> 4) * 51151 >> 21 in 16-bit halves: exact, since
// 51151 * 41 exceeds 2^21 by 39 and 39 * 4096 < 2^21.
DPRNG_AVX2 inline __m256i PassesAvx2(const TestLanes& test, __m256i t, __m256i prev) {
  const __m256i first = test.previous ? prev : _mm256_add_epi32(_mm256_mullo_epi32(t, test.mul), test.add);
  const __m256i p = _mm256_srli_epi32(_mm256_mulhi_epu16(_mm256_srli_epi32(first, 20), Set(51151)), 5);
  const __m256i word = _mm256_permutevar8x32_epi32(test.words, _mm256_srli_epi32(p, 5));
  return _mm256_cmpeq_epi32(_mm256_and_si256(_mm256_srlv_epi32(word, _mm256_and_si256(p, Set(31))), Set(1)), Set(1));
}

// For each set of lanes taking new walks (bit i: lane i), the lane's place
// among them: lane i takes walk next + kTakes[waiting][i].
constexpr std::array<std::array<uint32_t, kLanes>, 256> MakeTakes() {
  std::array<std::array<uint32_t, kLanes>, 256> out{};
  for (uint32_t m = 0; m < 256; ++m)
    for (uint32_t i = 0; i < kLanes; ++i) out[m][i] = static_cast<uint32_t>(std::popcount(m & ((1u << i) - 1)));
  return out;
}
constexpr std::array<std::array<uint32_t, kLanes>, 256> kTakes = MakeTakes();

// Eight walks at once, the lanes held in registers. A lane whose walk ends
// waits for the next refill, every kRefillSteps steps, where the waiting
// lanes take the next walks together, without a branch: the walks' seeds
// and natures are spread over them by a permutation. The steps in between
// depend on each other only through t, so that they overlap.
constexpr int kRefillSteps = 4;

template <int kTests>
DPRNG_AVX2 void RunAvx2(const uint32_t* ts, const uint32_t* natures, size_t count, const WalkLook& look,
                        std::vector<WalkHit>& out) {
  std::array<TestLanes, kTests> tests;
  for (size_t k = 0; k < kTests; ++k) tests[k] = LanesOf(look.tests[k]);
  const __m256i total = Set(static_cast<uint32_t>(count));
  __m256i t = Set(0), natureLo = Set(0), key = Set(0), back = Set(0), walk = Set(0), live = Set(0);
  const __m256i lastBack = Set(static_cast<uint32_t>(look.maxBack - 3));  // back > this: the last pair
  uint32_t next = 0;
  for (;;) {
    if (next < count) {
      const uint32_t waiting = ~MaskOf(live) & 0xFFu;
      const __m256i take = _mm256_andnot_si256(live, Set(~0u));
      const __m256i place = Load(kTakes[waiting].data());
      const __m256i nature = _mm256_permutevar8x32_epi32(Load(natures + next), place);
      t = _mm256_blendv_epi8(t, _mm256_permutevar8x32_epi32(Load(ts + next), place), take);
      natureLo = _mm256_blendv_epi8(natureLo, Mul(nature, kDiv25), take);
      key = _mm256_blendv_epi8(key, _mm256_sub_epi32(Set(25), nature), take);
      back = _mm256_blendv_epi8(back, Set(2), take);
      walk = _mm256_blendv_epi8(walk, _mm256_add_epi32(Set(next), place), take);
      live = _mm256_cmpgt_epi32(total, walk);
      next += static_cast<uint32_t>(std::popcount(waiting));
    }
    if (MaskOf(live) == 0) return;
    for (int step = 0; step < kRefillSteps; ++step) {
      const __m256i d = _mm256_srli_epi32(t, 16);
      const __m256i hasNature = AtMost(_mm256_sub_epi32(d, natureLo), Set(kDiv25 - 1));
      const __m256i prev = _mm256_add_epi32(Mul(t, kBackMul), Set(kBackAdd));
      __m256i hit = _mm256_setzero_si256();
      for (const TestLanes& test : tests) {
        const __m256i kind = test.sync ? _mm256_cmpgt_epi32(Set(kDiv2), d) : hasNature;
        hit = _mm256_or_si256(hit, test.every ? kind : _mm256_and_si256(kind, PassesAvx2(test, t, prev)));
      }
      if (const uint32_t hits = MaskOf(_mm256_and_si256(hit, live)); hits != 0) {
        alignas(32) uint32_t at[3][kLanes];
        _mm256_store_si256(reinterpret_cast<__m256i*>(at[0]), walk);
        _mm256_store_si256(reinterpret_cast<__m256i*>(at[1]), back);
        _mm256_store_si256(reinterpret_cast<__m256i*>(at[2]), t);
        for (uint32_t h = hits; h != 0; h &= h - 1) {
          const int i = std::countr_zero(h);
          out.push_back({at[0][i], static_cast<int32_t>(at[1][i]), at[2][i]});
        }
      }
      const __m256i lo = _mm256_srli_epi32(prev, 16);
      const __m256i v = _mm256_add_epi32(_mm256_add_epi32(Mul(d, 11), lo), key);
      const __m256i ends =
          _mm256_or_si256(AtMost(Mul(v, kInv25), Set(kMaxMultiple)), _mm256_cmpgt_epi32(back, lastBack));
      live = _mm256_andnot_si256(ends, live);
      t = _mm256_add_epi32(Mul(t, kMul2), Set(kAdd2));
      back = _mm256_add_epi32(back, Set(2));
    }
  }
}
#undef DPRNG_AVX2
#endif

}  // namespace

void WalkLook::Add(const WalkTest& test) {
  for (int k = 0; k < count; ++k) {
    WalkTest& have = tests[static_cast<size_t>(k)];
    if (have.sync != test.sync) continue;
    if (have.admitted == kEveryPercent || (have.mul == test.mul && have.add == test.add)) {
      for (size_t w = 0; w < 4; ++w) have.admitted[w] |= test.admitted[w];
      return;
    }
  }
  if (count < kMaxWalkTests) {
    tests[static_cast<size_t>(count++)] = test;
    return;
  }
  // Too many kinds: one test for each of the two, every d/100 admitted.
  const bool sync = test.sync || std::any_of(tests.begin(), tests.end(), [](const WalkTest& t) { return t.sync; });
  count = 0;
  tests[static_cast<size_t>(count++)] = {false, 1, 0, kEveryPercent};
  if (sync) tests[static_cast<size_t>(count++)] = {true, 1, 0, kEveryPercent};
}

void WalkBack(const uint32_t* ts, const uint32_t* natures, size_t count, const WalkLook& look, WalkHits& out,
              WalkLanes lanes) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  static const bool avx2 = __builtin_cpu_supports("avx2");
#else
  constexpr bool avx2 = false;
#endif
  out.hits.clear();
  if (lanes == WalkLanes::One || !avx2) return RunOne(ts, natures, count, look, out.hits);
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  // The look's tests held in registers, as many as it has.
  static constexpr std::array<RunFn, kMaxWalkTests + 1> kRuns = {RunAvx2<0>, RunAvx2<1>, RunAvx2<2>, RunAvx2<3>,
                                                                 RunAvx2<4>};
  out.found.clear();
  kRuns[static_cast<size_t>(look.count)](ts, natures, count, look, out.found);
  // Each walk's hits come in order, but mixed with the other lanes' walks:
  // a counting sort by walk puts them in the walks' order.
  out.at.assign(count + 1, 0);
  for (const WalkHit& h : out.found) ++out.at[h.start + 1];
  for (size_t i = 0; i < count; ++i) out.at[i + 1] += out.at[i];
  out.hits.resize(out.found.size());
  for (const WalkHit& h : out.found) out.hits[out.at[h.start]++] = h;
#endif
}

#include "eggsearch/eggsearch.h"

#include <algorithm>
#include <string>

#include "core/eggivs.h"
#include "core/eggpid.h"
#include "core/mt.h"
#include "core/prng.h"
#include "core/species.h"
#include "core/values.h"
#include "platform/fieldread.h"

namespace {

constexpr uint16_t kNidoranFemale = 29, kNidoranMale = 32, kVolbeat = 313, kIllumise = 314;

void CheckRange(const IntRange& r, int lo, int hi, const char* what) {
  CheckWindow(r.min, r.max, {lo, hi, what, std::to_string(lo) + "～" + std::to_string(hi)});
}

// The species a Day-Care egg hatches into, by national dex.
constexpr uint16_t kHatchable[] = {
    1,   4,   7,   10,  13,  16,  19,  21,  23,  27,  29,  32,  37,  41,  43,  46,  48,  50,  52,  54,  56,  58,
    60,  63,  66,  69,  72,  74,  77,  79,  81,  83,  84,  86,  88,  90,  92,  95,  96,  98,  100, 102, 104, 108,
    109, 111, 113, 114, 115, 116, 118, 120, 122, 123, 127, 128, 129, 131, 133, 137, 138, 140, 142, 143, 147, 152,
    155, 158, 161, 163, 165, 167, 170, 172, 173, 174, 175, 177, 179, 183, 185, 187, 190, 191, 193, 194, 198, 200,
    202, 203, 204, 206, 207, 209, 211, 213, 214, 215, 216, 218, 220, 222, 223, 225, 226, 227, 228, 231, 234, 235,
    236, 238, 239, 240, 241, 246, 252, 255, 258, 261, 263, 265, 270, 273, 276, 278, 280, 283, 285, 287, 290, 293,
    296, 298, 299, 300, 302, 303, 304, 307, 309, 311, 312, 313, 314, 315, 316, 318, 320, 322, 324, 325, 327, 328,
    331, 333, 335, 336, 337, 338, 339, 341, 343, 345, 347, 349, 351, 352, 353, 355, 357, 358, 359, 360, 361, 363,
    366, 369, 370, 371, 374, 387, 390, 393, 396, 399, 401, 403, 406, 408, 410, 412, 415, 417, 418, 420, 422, 425,
    427, 431, 433, 434, 436, 438, 439, 440, 441, 442, 443, 446, 447, 449, 451, 453, 455, 456, 458, 459, 489};

bool NeedsPid(EggPart p) { return p != EggPart::Ivs; }
bool NeedsIvs(EggPart p) { return p != EggPart::Pid; }

// The top bytes (month * day + minute + second) the date range can make, each
// with the earliest date and time that makes it.
struct TopBytes {
  std::array<bool, 256> reachable{};
  std::array<DateTime, 256> first{};
  std::array<uint32_t, 256> list{};  // reachable top bytes, ascending
  size_t count = 0;
};

TopBytes TopBytesOf(const EggDateRange& d) {
  constexpr int kSums = 60 + 60 - 1;
  std::array<int, kSums> sumMinute, sumSecond;
  sumMinute.fill(-1);
  for (int m = d.minute.min; m <= d.minute.max; ++m)
    for (int s = d.second.min; s <= d.second.max; ++s)
      if (sumMinute[static_cast<size_t>(m + s)] < 0) {
        sumMinute[static_cast<size_t>(m + s)] = m;
        sumSecond[static_cast<size_t>(m + s)] = s;
      }
  TopBytes t;
  for (int month = d.month.min; month <= d.month.max; ++month) {
    const int lastDay = std::min(d.day.max, DaysOfMonth(d.year, month));
    for (int day = d.day.min; day <= lastDay; ++day)
      for (size_t sum = 0; sum < sumMinute.size(); ++sum) {
        if (sumMinute[sum] < 0) continue;
        const size_t top = (static_cast<size_t>(month * day) + sum) & 0xFF;
        if (t.reachable[top]) continue;
        t.reachable[top] = true;
        t.first[top] = {d.year, month, day, 0, sumMinute[sum], sumSecond[sum]};
      }
  }
  for (uint32_t top = 0; top < 256; ++top)
    if (t.reachable[top]) t.list[t.count++] = top;
  return t;
}

bool PassesIv(const EggIvFilter& f, size_t k, int iv) { return f.ivMin[k] <= iv && iv <= f.ivMax[k]; }

// One run: the request, its scratch buffers (made once) and the rows so far.
class Search {
 public:
  Search(const BootEggRequest& r, const BootEggSink& onRows)
      : r_(r),
        onRows_(onRows),
        tops_(TopBytesOf(r.date)),
        mtSpan_(r.mtAdvances.max - r.mtAdvances.min + 1),
        lcgSpan_(r.lcgAdvances.max - r.lcgAdvances.min + 1) {
    if (NeedsPid(r.part)) mtOut_.resize(static_cast<size_t>(mtSpan_) * kMtLanes);
    if (NeedsIvs(r.part)) {
      steps_.resize(static_cast<size_t>(lcgSpan_) + kEggDraws);
      draws_.resize(steps_.size());
    }
    fastMt_ = !r.plainMt && r.mtAdvances.max < kMtFreshOutputs;
    for (size_t k = 0; k < 6; ++k)
      parentPasses_[k] = PassesIv(r.ivFilter, k, r.parentIVs[k]) || PassesIv(r.ivFilter, k, r.parentIVs[6 + k]);
  }

  BootEggOutcome Run() {
    out_.total = BootEggSeedCount(r_);
    if (r_.progress) r_.progress->total.store(static_cast<uint64_t>(out_.total), std::memory_order_relaxed);
    uint64_t done = 0;
    for (int64_t delay = r_.delayMin; delay <= r_.delayMax && !full_; ++delay) {
      for (int hour = r_.date.hour.min; hour <= r_.date.hour.max && !full_; ++hour) {
        if (ReachedCheckpoint(r_.progress, done)) {
          out_.stopped = true;
          break;
        }
        for (size_t b = 0; b < tops_.count && !full_; b += kMtLanes) Block(delay, hour, b);
        done += tops_.count;
        if (full_) {
          out_.capDelay = delay;
          out_.unsearched = out_.total - static_cast<int64_t>(done);
        }
      }
      Hand();
      if (out_.stopped) return out_;
    }
    if (r_.progress) r_.progress->done.store(done, std::memory_order_relaxed);
    return out_;
  }

 private:
  // Up to kMtLanes seeds of one delay and hour, from top byte list[b] on.
  void Block(int64_t delay, int hour, size_t b) {
    const size_t lanes = std::min(kMtLanes, tops_.count - b);
    uint32_t seeds[kMtLanes] = {};
    DateTime times[kMtLanes];
    for (size_t l = 0; l < lanes; ++l) {
      times[l] = tops_.first[tops_.list[b + l]];
      times[l].hour = hour;
      seeds[l] = InitialSeed(times[l], delay);
    }
    if (NeedsPid(r_.part)) {
      if (fastMt_)
        MtOutputsAt(seeds, r_.mtAdvances.min, r_.mtAdvances.max, mtOut_.data());
      else
        MtOutputsAtPlain(seeds, r_.mtAdvances.min, r_.mtAdvances.max, mtOut_.data());
    }
    for (size_t l = 0; l < lanes && !full_; ++l) {
      BootEggRow base;
      base.seed = seeds[l];
      base.time = times[l];
      base.delay = delay;
      Seed(base, l);
    }
  }

  void Seed(const BootEggRow& base, size_t lane) {
    pidHits_.clear();
    ivHits_.clear();
    if (NeedsPid(r_.part)) {
      PidHits(base, lane);
      if (pidHits_.empty()) return;
    }
    if (NeedsIvs(r_.part)) {
      IvHits(base);
      if (ivHits_.empty()) return;
    }
    if (r_.part == EggPart::Pid) {
      for (const BootEggRow& p : pidHits_)
        if (!Emit(p)) return;
    } else if (r_.part == EggPart::Ivs) {
      for (const BootEggRow& v : ivHits_)
        if (!Emit(v)) return;
    } else {
      for (const BootEggRow& p : pidHits_)
        for (const BootEggRow& v : ivHits_) {
          BootEggRow both = v;
          CopyPid(both, p);
          if (!Emit(both)) return;
        }
    }
  }

  static void CopyPid(BootEggRow& to, const BootEggRow& from) {
    to.mtAdvance = from.mtAdvance;
    to.pid = from.pid;
    to.dex = from.dex;
    to.gender = from.gender;
    to.shiny = from.shiny;
  }

  void PidHits(const BootEggRow& base, size_t lane) {
    const EggPidFilter& f = r_.pidFilter;
    for (int k = 0; k < mtSpan_; ++k) {
      const uint32_t pid = EggPidFromDraw(mtOut_[static_cast<size_t>(k) * kMtLanes + lane], r_.tid, r_.sid, r_.masuda);
      if (!((f.natures >> (pid % 25)) & 1)) continue;
      if (f.ability != kEggAnyValue && static_cast<uint32_t>(f.ability) != (pid & 1)) continue;
      if (f.shinyOnly && !IsShinyPID(pid, r_.tid, r_.sid)) continue;
      BootEggRow row = base;
      row.mtAdvance = r_.mtAdvances.min + k;
      FillEggPid(row, pid, r_);
      if (f.gender != kEggAnyValue && row.gender != f.gender) continue;
      pidHits_.push_back(row);
    }
  }

  void IvHits(const BootEggRow& base) {
    steps_[0] = JumpAhead(base.seed, static_cast<uint32_t>(r_.lcgAdvances.min));
    for (size_t j = 1; j < steps_.size(); ++j) steps_[j] = NextSeed(steps_[j - 1]);
    for (size_t j = 0; j + 1 < steps_.size(); ++j) draws_[j] = steps_[j + 1] >> 16;
    draws_.back() = NextSeed(steps_.back()) >> 16;
    for (int a = 0; a < lcgSpan_; ++a) {
      const uint32_t* d = &draws_[static_cast<size_t>(a)];
      if (!MayPass(d)) continue;
      const InheritanceResult egg = EggFromDraws(d, r_.parentIVs.data());
      if (!Passes(cIVs(egg.childComposite))) continue;
      BootEggRow row = base;
      row.lcgAdvance = r_.lcgAdvances.min + a;
      row.ivSeed = steps_[static_cast<size_t>(a)];
      row.ivs = egg.childComposite;
      for (int i = 0; i < 3; ++i) {
        row.stats[i] = static_cast<uint8_t>(egg.stats[i]);
        row.parents[i] = static_cast<uint8_t>(egg.parents[i]);
      }
      ivHits_.push_back(row);
    }
  }

  // False when a stat fails with its random IV and no pick can mend it: it
  // is not picked, or neither parent's IV passes.
  bool MayPass(const uint32_t* d) const {
    const uint32_t random = IVCompositeFromDraws(d[0], d[1]);
    uint32_t failing = 0;
    for (size_t k = 0; k < 6; ++k)
      if (!PassesIv(r_.ivFilter, k, static_cast<int>((random >> (5 * k)) & 31))) {
        if (!parentPasses_[k]) return false;
        failing |= 1u << k;
      }
    if (failing == 0) return true;
    uint32_t picked = 0;
    for (int i = 0; i < 3; ++i) picked |= 1u << EggPickedStat(i, d[2 + i]);
    return (failing & ~picked) == 0;
  }

  bool Passes(const cIVs& ivs) const {
    const EggIvFilter& f = r_.ivFilter;
    for (size_t k = 0; k < 6; ++k)
      if (!PassesIv(f, k, static_cast<int>(ivs.iv[k]))) return false;
    if (f.hpType != kEggAnyValue && ivs.HiddenPowerType() != f.hpType) return false;
    return ivs.HiddenPowerPower() >= f.hpMinPower;
  }

  bool Emit(const BootEggRow& row) {
    if (out_.rows == r_.maxRows) {
      out_.truncated = true;
      full_ = true;
      return false;
    }
    batch_.push_back(row);
    ++out_.rows;
    // A full batch leaves at once rather than growing through a whole delay.
    if (batch_.size() >= kRowsPerHand) Hand();
    return true;
  }

  static constexpr size_t kRowsPerHand = 1024;

  void Hand() {
    if (batch_.empty()) return;
    onRows_(std::move(batch_));
    batch_.clear();
  }

  const BootEggRequest& r_;
  const BootEggSink& onRows_;
  const TopBytes tops_;
  const int mtSpan_, lcgSpan_;
  bool fastMt_ = true;
  bool parentPasses_[6] = {};
  std::vector<uint32_t> mtOut_, steps_, draws_;
  std::vector<BootEggRow> pidHits_, ivHits_, batch_;
  BootEggOutcome out_;
  bool full_ = false;
};

}  // namespace

uint16_t EggSpecies(uint16_t dex, uint32_t pid) {
  const bool bit15 = (pid >> 15) & 1;
  if (dex == kNidoranFemale && bit15) return kNidoranMale;
  if (dex == kIllumise && bit15) return kVolbeat;
  return dex;
}

void FillEggPid(BootEggRow& row, uint32_t pid, const BootEggRequest& r) {
  row.pid = pid;
  row.shiny = IsShinyPID(pid, r.tid, r.sid);
  row.dex = EggSpecies(r.dex, pid);
  row.gender = row.dex == 0 ? kNoGender : static_cast<int8_t>(GenderOf(kSpeciesFacts[row.dex].genderRatio, pid));
}

void CheckBootEggRequest(const BootEggRequest& r) {
  const EggDateRange& d = r.date;
  CheckRange({d.year, d.year}, 2000, 2099, "年");
  CheckRange(d.month, 1, 12, "月");
  CheckRange(d.day, 1, 31, "日");
  CheckRange(d.hour, 0, 23, "時");
  CheckRange(d.minute, 0, 59, "分");
  CheckRange(d.second, 0, 59, "秒");
  CheckWindow(
      r.delayMin, r.delayMax,
      {0, kMaxEggDelay, "待ち時間",
       "0～" + std::to_string(kMaxEggDelay) + ", 幅 " + std::to_string(kMaxEggDelaySpan) + " まで", kMaxEggDelaySpan});
  CheckRange(r.mtAdvances, 0, kMaxEggAdvance, "消費数");
  CheckRange(r.lcgAdvances, 0, kMaxEggAdvance, "消費数");
  if (r.dex >= kDexCount) throw ConvertError("'" + std::to_string(r.dex) + "' は図鑑番号ではありません");
  if (r.dex != 0 && !HatchesFromEgg(r.dex))
    throw ConvertError("'" + std::string(kSpeciesFacts[r.dex].nameJa) + "' はタマゴから生まれません");
  if (r.pidFilter.gender != kEggAnyValue && r.dex == 0)
    throw ConvertError("性別で絞り込むにはポケモンを選んでください");
}

int64_t BootEggSeedCount(const BootEggRequest& r) {
  CheckBootEggRequest(r);
  const int64_t tops = static_cast<int64_t>(TopBytesOf(r.date).count);
  return (r.delayMax - r.delayMin + 1) * (r.date.hour.max - r.date.hour.min + 1) * tops;
}

bool HatchesFromEgg(int dex) { return std::binary_search(std::begin(kHatchable), std::end(kHatchable), dex); }

BootEggOutcome SearchBootEggs(const BootEggRequest& r, const BootEggSink& onRows) {
  CheckBootEggRequest(r);
  return Search(r, onRows).Run();
}

std::string BootEggLimitNote(const BootEggOutcome& out) {
  std::string left = std::to_string(out.unsearched), grouped;
  for (size_t i = 0; i < left.size(); ++i) {
    if (i > 0 && (left.size() - i) % 3 == 0) grouped += ',';
    grouped += left[i];
  }
  return "最大件数に達しました: 待ち時間 " + std::to_string(out.capDelay) + " の途中までを調べ、残りの " + grouped +
         " 個の初期シードは調べていません (待ち時間か日時の範囲を狭めるか、性格・個体値などで絞り込むか、"
         "最大件数を増やしてください)";
}

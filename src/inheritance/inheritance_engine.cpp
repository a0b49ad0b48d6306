/*
 * Turns a typed search form into an egg search request, runs it and writes matching eggs as cp932
 * text lines. A trial derives a start seed from the caller's state, steps through a range of
 * frames and generates an egg at each one. A second writer lists consecutive eggs from one seed
 * without filtering. Both writers share PutEggFields, so the columns from the child's IVs onward
 * agree. The search advances the caller's state only after a trial that ran to its end, so a later
 * call can go on from there.
 */
#include <array>
#include <string>

#include "core/filters.h"
#include "inheritance/inheritance.h"
#include "platform/cp932.h"
#include "platform/linewriter.h"

// Hour and top byte come from overlapping bits of r. With r = 0x12345678 the hour is 0x48D % 24 =
// 13, the top byte 0x34 and the lower half 0x123 + 0x250 = 0x373, so a limit of at least 0x373
// gives 0x340D0373.
uint32_t RandomDateSeed(uint32_t r, uint32_t limit) {
  const uint32_t hour = (r >> 18) % 24;
  const uint32_t top = (r >> 16) & 0xFF;
  // The lower half starts in 0x250..0x124F; (NextSeed(c) + 0x250) & 0xFFFF
  // runs through all 65,536 values, so the loop ends for any limit.
  uint32_t c = ((r >> 20) + 0x250) & 0xFFFF;
  while (c > limit) c = (NextSeed(c) + 0x250) & 0xFFFF;
  return (top << 24) + (hour << 16) + c;
}

// ---- The search form ----------------------------------------------------------

void ReadParentIVTexts(const std::array<std::string, 12>& texts, int32_t parentIVs[12]) {
  // The first six texts belong to parent 0, the next six to parent 1. A text that is no number
  // takes the default of its own parent and column.
  for (int p = 0; p < 2; ++p)
    for (int k = 0; k < 6; ++k) parentIVs[p * 6 + k] = StrToIntDef(texts[p * 6 + k], ParentIVDefault(p, k));
}

EggSearchReading ReadEggSearchForm(const EggSearchForm& f) {
  EggSearchReading r;
  EggSearchRequest& req = r.request;
  // Fields are read in order under one try: the first unreadable one ends the reading, and the
  // later fields keep the request's initial values. Callers must look at error before using the
  // request.
  try {
    req.framesMin = static_cast<int32_t>(StrToInt64(f.framesMin));
    req.framesMax = static_cast<int32_t>(StrToInt64(f.framesMax));
    // A reversed range shrinks to its upper end: 50 to 20 becomes 20 to 20, and the flag reports
    // the change.
    if (req.framesMax < req.framesMin) {
      req.framesMin = req.framesMax;
      r.framesMinLowered = true;
    }
    req.lowMax = static_cast<uint32_t>(StrToInt64(f.lowMax));
    ReadParentIVTexts(f.parents, req.parentIVs);
    for (int k = 0; k < 6; ++k) req.ivMin[k] = static_cast<uint16_t>(StrToInt(f.ivMin[k]));
    // The form counts types from 1, the request from 0: entry 1 becomes 0 and entry 16 becomes 15.
    // Zero or less becomes 255.
    req.hpType = f.hpType <= 0 ? 255 : static_cast<uint16_t>(f.hpType - 1);
    req.hpMinPower = StrToInt(f.hpPower);
    req.limit = StrToInt64(f.limit);
    req.trials = StrToInt64(f.trials);
  } catch (const ConvertError& e) {
    r.error = e;
  }
  return r;
}

// ---- Lines ------------------------------------------------------------------

namespace {

// IVs 0-31 as "%02d" in display order, comma separated.
void PutIVs(LineWriter::Line& l, const cIVs& ivs) {
  for (int d = 0; d < 6; ++d) {
    // Only separators between values are written; the caller puts the commas around the group.
    if (d) l.Put(',');
    l.Two(ivs.iv[kDisplayToStorage[d]]);
  }
}

// The cp932 pieces of a line, encoded once.
struct LineTexts {
  std::array<Piece, 16> typeNames;  // padded to 10 bytes
  Piece parentLabel[2];
  Piece afterFrames;  // "回後"
  Piece lineSuffix;   // "回"
  LineTexts() {
    for (int t = 0; t < 16; ++t) typeNames[t] = PieceRight(kHiddenPowerTypeNames[t], 10);
    parentLabel[0] = PieceOf(cp932::FromUtf8("先"));
    parentLabel[1] = PieceOf(cp932::FromUtf8("後"));
    afterFrames = PieceOf(cp932::FromUtf8("回後"));
    lineSuffix = PieceOf(cp932::FromUtf8("回"));
  }
};

// Built on the first call and shared by later ones, so the encoding work is not repeated per line.
const LineTexts& Texts() {
  static const LineTexts t;
  return t;
}

constexpr char kStatLabel[6] = {'H', 'A', 'B', 'S', 'C', 'D'};

// Fields from the child's IVs to the end of the line, with the line feed.
void PutEggFields(LineWriter::Line& l, const InheritanceResult& r, const LineTexts& t) {
  const cIVs child(r.childComposite);
  PutIVs(l, child);
  l.Put(',');
  l.Put(t.typeNames[child.HiddenPowerType()]);
  l.Put(',');
  l.SignedLeft(child.HiddenPowerPower(), 4);
  // Each of the three inherited IVs is written as parent and stat, for example ",先-H" for parent 0
  // and stat 0.
  for (int i = 0; i < 3; ++i) {
    l.Put(',');
    l.Put(t.parentLabel[r.parents[i] & 1]);
    l.Put('-');
    l.Put(kStatLabel[r.stats[i]]);
  }
  l.Put(',');
  PutIVs(l, cIVs(r.randomComposite));
}

// Seed after n steps (the generator's period is 2^32); n <= 0 leaves the seed
// as it is.
uint32_t Jump(uint32_t seed, int64_t n) { return n > 0 ? JumpAhead(seed, static_cast<uint32_t>(n)) : seed; }

}  // namespace

const std::string& EggSearchHeader() {
  static const std::string h =
      cp932::FromUtf8("  初期seed, 何回後,実際のseed, H, A, B, C, D, S,タイプ　　,威力,備考\n");
  return h;
}

const std::string& EggListHeader() {
  static const std::string h = cp932::FromUtf8("  x回目,      Seed, H, A, B, C, D, S,タイプ　　,威力,備考\n");
  return h;
}

// Frames 10 to 12 give m = 10 and span = 2, so a trial checks the seeds 10, 11 and 12 steps after
// its date seed. A halt, a failed write or a reached limit returns with state still at the current
// trial.
EggSearchOutcome RunEggIVSearch(const EggSearchRequest& req, uint32_t& state, TextSink& out) {
  const LineTexts& t = Texts();
  const int64_t m = req.framesMax < req.framesMin ? req.framesMax : req.framesMin;
  // Widened before subtracting, since the difference of two int32_t values can exceed their range.
  const int64_t span = static_cast<int64_t>(req.framesMax) - m;

  cIVsFilter filter;
  const uint16_t ivMax[6] = {31, 31, 31, 31, 31, 31};
  // Hidden Power never exceeds 70, so a higher minimum is lowered to 70 rather than matching
  // nothing.
  filter.Set(req.ivMin, ivMax, req.hpType, req.hpMinPower > 70 ? 70 : req.hpMinPower);
  cInheritance egg;

  EggSearchOutcome o;
  uint64_t eggs = 0;
  char block[256];
  LineWriter w(out, block, sizeof block, 0);
  for (int64_t j = 0; j < req.trials; ++j) {
    const uint32_t d = RandomDateSeed(state, req.lowMax);
    uint32_t s = Jump(d, m);
    for (int64_t n = 0;; ++n) {
      // The checkpoint is consulted once every 4096 eggs to keep the inner loop cheap. A halt
      // comes before the current egg is generated, and trialsRun counts completed trials only.
      if ((++eggs & 0xFFF) == 0 && ReachedCheckpoint(req.progress, eggs)) {
        o.trialsRun = j;
        return o;
      }
      egg.Run(s, req.parentIVs);
      const InheritanceResult r = egg.GetResult();
      if (filter.Test(cIVs(r.childComposite))) {
        LineWriter::Line l = w.Begin();
        l.Hex8Prefixed(d);
        l.Put(',');
        l.Signed(m + n, 3, ' ');
        l.Put(t.afterFrames);
        l.Put(',');
        l.Hex8Prefixed(s);
        l.Put(',');
        PutEggFields(l, r, t);
        w.End(l);
        ++o.found;
        if (!w.Ok()) return o;
      }
      // Tested after the egg is handled, so both ends of the range are included and a span of 0
      // still checks one egg.
      if (n >= span) break;
      if (o.found > req.limit) break;
      s = NextSeed(s);
    }
    // The inner loop also ends at the end of its span, so the limit is tested again here. The
    // comparison is strict: with a limit of 100 the search ends once the 101st line is written.
    // The trial counts as run.
    if (o.found > req.limit) {
      o.trialsRun = j + 1;
      return o;
    }
    state = NextDateSeedState(state);
    o.trialsRun = j + 1;
  }
  return o;
}

// Row i shows the egg of the seed i steps on, so row 0 belongs to the given seed itself. A count
// of zero or less writes no rows.
void WriteEggIVList(uint32_t seed, const int32_t parentIVs[12], int count, TextSink& out, RunProgress* progress) {
  const LineTexts& t = Texts();
  cInheritance egg;
  char block[256];
  LineWriter w(out, block, sizeof block, 0);
  uint32_t s = seed;
  for (int i = 0; i < count; ++i) {
    // First true at i = 1023, when rows 0 to 1022 are done, so i is also the number of rows
    // written.
    if ((i & 0x3FF) == 0x3FF && ReachedCheckpoint(progress, static_cast<uint64_t>(i))) return;
    egg.Run(s, parentIVs);
    LineWriter::Line l = w.Begin();
    l.Signed(i, 5, '0');
    l.Put(t.lineSuffix);
    l.Put(',');
    l.Hex8Prefixed(s);
    l.Put(',');
    PutEggFields(l, egg.GetResult(), t);
    w.End(l);
    if (!w.Ok()) return;
    s = NextSeed(s);
  }
}

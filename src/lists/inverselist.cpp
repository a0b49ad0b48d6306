/*
 * Walks the generator backwards from a known seed, where entry i is the seed after i backward
 * steps and entry 0 the seed itself. The writer, the size estimate and the date-seed search share
 * the same limit on the count and the same idea of a date-shaped seed, so a change to either must
 * be made in all three.
 */
#include "lists/inverselist.h"

#include <algorithm>

#include "core/prng.h"
#include "platform/cp932.h"
#include "platform/linewriter.h"
#include "platform/outfile.h"

bool WriteInverseList(TextSink& sink, const InverseListRequest& r) {
  static const Piece kStep = PieceOf(cp932::FromUtf8("回目,0x"));
  const uint64_t n = r.count <= 0 ? 0 : static_cast<uint64_t>(std::min(r.count, kInverseListMaxEntries));
  LineWriter out(sink);
  uint32_t b = r.seed;
  uint64_t i = 0;
  for (; i < n; ++i) {
    if (!r.timeOnly || IsTimeLikeSeed(b, r.hour, r.lowMax)) {
      LineWriter::Line l = out.Begin();
      l.Put('-');
      l.Dec(i, 5, ' ');
      l.Put(kStep);
      l.Hex8(b);
      out.End(l);
      // Leaves before i moves on, so the entry whose line failed is not counted as done.
      if (!out.Ok()) break;
    }
    b = PrevSeed(b);
    // Looks at the progress once per 65536 entries, listed or not. The break skips the loop's own
    // increment, so i is raised by hand to count the entry just finished.
    if ((i & 0xFFFF) == 0xFFFF && ReachedCheckpoint(r.progress, i + 1)) {
      ++i;
      break;
    }
  }
  if (r.progress) r.progress->done.store(i, std::memory_order_relaxed);
  return out.Flush();
}

OutputEstimate EstimateInverseListOutput(const InverseListRequest& r) {
  const uint64_t n = r.count <= 0 ? 0 : static_cast<uint64_t>(std::min(r.count, kInverseListMaxEntries));
  // "-" the entry (five digits or more) "回目,0x" eight hex digits CR LF;
  // entry i from 10^5 on takes one more digit per power of ten.
  const uint64_t lineBytes = 1 + 5 + cp932::FromUtf8("回目,0x").size() + 8 + 2;
  uint64_t all = n * lineBytes;
  // With n = 150000 this adds 50000 bytes for the six-digit entries 100000 to 149999; with n =
  // 100000 it adds none, as the last entry is 99999.
  for (uint64_t from = 100000; from < n; from *= 10) all += n - from;
  if (!r.timeOnly) return {all, {OutputPath(kInverseListFile)}};
  // The share of seeds of date-seed shape: low halves up to lowMax, and the
  // hour byte as asked.
  const uint64_t lows = std::min<uint64_t>(uint64_t{r.lowMax} + 1, 0x10000);
  const uint64_t hours = r.hour == kAnyHour              ? 256
                         : r.hour == kAnyValidHour       ? 24
                         : (r.hour >= 0 && r.hour < 256) ? 1
                                                         : 0;
  // The low half and the hour byte make 24 bits, hence 0x1000000. For lowMax 0x800 and any valid
  // hour, 2049 * 24 / 16777216 is about 0.3 percent of the lines.
  const long double share = static_cast<long double>(lows * hours) / 0x1000000;
  return {static_cast<uint64_t>(static_cast<long double>(all) * share), {OutputPath(kInverseListFile)}};
}

std::vector<DateSeedChoice> DateSeedsInInverseList(const InverseListRequest& r, size_t max) {
  std::vector<DateSeedChoice> found;
  const int64_t n = std::min(r.count, kInverseListMaxEntries);
  const int32_t hour = r.timeOnly && r.hour != kAnyHour ? r.hour : kAnyValidHour;
  const uint32_t lowMax = r.timeOnly ? r.lowMax : 0xFFFF;
  uint32_t seed = r.seed;
  // The hour is tested again because a selector such as 100 matches an hour byte that no date has.
  for (int64_t i = 0; i < n && found.size() < max; ++i, seed = PrevSeed(seed))
    if (IsTimeLikeSeed(seed, hour, lowMax) && ((seed >> 16) & 0xFF) < 24) found.push_back({seed, i, r.seed});
  return found;
}

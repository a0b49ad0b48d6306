/*
 * Draws a fixed run of egg PIDs from a seeded Mersenne Twister and writes those that pass the
 * filters as CP932 text. A PID goes from DrawEggPid through the filters into a LineWriter, which
 * passes its lines to the sink.
 */
#include "lists/eggpid.h"

#include <array>
#include <string>

#include "core/values.h"
#include "platform/cp932.h"
#include "platform/linewriter.h"

uint32_t DrawEggPid(std::mt19937& mt, uint32_t tid, uint32_t sid, bool reroll) {
  // One twister output is taken per PID, with or without reroll, so draw numbers match twister
  // positions.
  return EggPidFromDraw(static_cast<uint32_t>(mt()), tid, sid, reroll);
}

bool WriteEggPidList(TextSink& sink, const EggListRequest& r) {
  static const std::string kHeader = cp932::FromUtf8("回数,PID,性格値,特性値,性別値\n");
  static const std::string kStep = cp932::FromUtf8("回目,");
  static const std::string kStar = cp932::FromUtf8(",★");
  static const Piece kStepPiece = PieceOf(kStep);
  static const Piece kStarPiece = PieceOf(kStar);
  // Nature names padded to 10 bytes, followed by the comma.
  static const std::array<Piece, 25> kNatures = [] {
    std::array<Piece, 25> a;
    for (size_t i = 0; i < a.size(); ++i) a[i] = PieceOf(cp932::FromUtf8(cp932::PadRight(kNatureNames[i], 10) + ","));
    return a;
  }();

  sink.Write(kHeader);
  std::mt19937 mt(r.seed);
  const uint32_t nature = static_cast<uint32_t>(r.nature);
  const uint32_t ability = static_cast<uint32_t>(r.ability);
  const uint32_t genderBelow = static_cast<uint32_t>(r.genderBelow);
  LineWriter out(sink);
  for (uint32_t n = 1; n <= kEggListDraws; ++n) {
    // Draw n has not been taken yet, so n - 1 is reported: 1023 at the first check.
    if ((n & 0x3FF) == 0 && ReachedCheckpoint(r.progress, n - 1)) break;
    const uint32_t pid = DrawEggPid(mt, r.tid, r.sid, r.reroll);
    const bool shiny = IsShinyPID(pid, r.tid, r.sid);
    if (r.shinyOnly && !shiny) continue;
    if (r.nature != kEggAny && nature != pid % 25) continue;
    if ((pid & 0xFF) >= genderBelow) continue;
    if (r.ability != kEggAny && ability != (pid & 1)) continue;
    // PIDs filtered out have still used their draw, so the number printed is the draw's place
    // after seeding, not a line count.
    LineWriter::Line l = out.Begin();
    l.Dec(n, 5, '0');
    l.Put(kStepPiece);
    l.Hex8(pid);
    l.Put(',');
    l.Put(kNatures[pid % 25]);
    l.Put(static_cast<char>('1' + (pid & 1)));
    l.Put(',');
    l.Dec(pid & 0xFF, 3, '0');
    if (shiny) l.Put(kStarPiece);
    out.End(l);
    if (!out.Ok()) break;
  }
  // The checkpoints come only every 1024 draws, so the full count is stored here unless a stop was
  // requested.
  if (r.progress && !r.progress->Halted()) r.progress->done.store(kEggListDraws, std::memory_order_relaxed);
  return out.Flush();
}

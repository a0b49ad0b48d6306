// The trainer ID search: every initial seed of a year over a delay range,
// every hour and every top byte, with the ID pair the new game's MT19937 gives.
#include "core/mt.h"
#include "platform/convert.h"
#include "platform/fieldread.h"
#include "timing/timing.h"

int64_t IdSearchSize(const IdSearchRequest& r) {
  if (!r.tid && !r.sid && !r.shinyPid) throw ConvertError("ID・裏ID・色違いにしたい性格値のどれかを指定してください");
  CheckWindow(r.delayMin, r.delayMax, {0, kMaxDelay, "待ち時間", "0以上, 100万まで", kMaxIdDelaySpan});
  return (r.delayMax - r.delayMin + 1) * 24 * 256;
}

IdSearchOutcome SearchIds(const IdSearchRequest& r, RunProgress& control,
                          const std::function<void(std::vector<IdRow>&&)>& onRows) {
  IdSearchOutcome out;
  out.total = IdSearchSize(r);
  const uint32_t pidXor = r.shinyPid ? (*r.shinyPid >> 16) ^ (*r.shinyPid & 0xFFFF) : 0;
  uint32_t seeds[256];
  uint32_t second[256];
  std::vector<IdRow> batch;
  control.done = 0;
  control.total = static_cast<uint64_t>(out.total);
  // Counted steps: the loop ends even at the last delay a field takes.
  const int64_t delays = r.delayMax - r.delayMin + 1;
  for (int64_t step = 0; step < delays; ++step) {
    const int64_t delay = r.delayMin + step;
    for (int hour = 0; hour < 24; ++hour) {
      if (control.stop) {
        out.stopped = true;
        if (!batch.empty()) onRows(std::move(batch));
        return out;
      }
      const uint32_t low =
          (static_cast<uint32_t>(hour) << 16) + static_cast<uint32_t>(r.year - 2000) + static_cast<uint32_t>(delay);
      for (uint32_t ab = 0; ab < 256; ++ab) seeds[ab] = (ab << 24) + low;
      if (r.plainMt)
        MtSecondOutputsPlain(seeds, second, 256);
      else
        MtSecondOutputs(seeds, second, 256);
      for (uint32_t ab = 0; ab < 256; ++ab) {
        const uint32_t tid = second[ab] & 0xFFFF;
        const uint32_t sid = second[ab] >> 16;
        if (r.tid && tid != *r.tid) continue;
        if (r.sid && sid != *r.sid) continue;
        if (r.shinyPid && (tid ^ sid ^ pidXor) >= 8) continue;
        if (out.rows == kMaxIdRows) {
          out.truncated = true;
          continue;
        }
        batch.push_back({seeds[ab], delay, hour, static_cast<uint16_t>(tid), static_cast<uint16_t>(sid)});
        ++out.rows;
      }
      control.done += 256;
    }
    if (!batch.empty()) {
      onRows(std::move(batch));
      batch.clear();
    }
  }
  return out;
}

const std::vector<TableColumn<IdRow>>& IdColumns() {
  static const std::vector<TableColumn<IdRow>> cols = {
      {"シード", [](const IdRow& r) { return HexSeed(r.seed); }, [](const IdRow& r) { return int64_t{r.seed}; }},
      {"待ち時間", [](const IdRow& r) { return std::to_string(r.delay); }, [](const IdRow& r) { return r.delay; }},
      {"時", [](const IdRow& r) { return std::to_string(r.hour); }, [](const IdRow& r) { return int64_t{r.hour}; }},
      {"ID", [](const IdRow& r) { return std::to_string(r.tid); }, [](const IdRow& r) { return int64_t{r.tid}; }},
      {"裏ID", [](const IdRow& r) { return std::to_string(r.sid); }, [](const IdRow& r) { return int64_t{r.sid}; }},
  };
  return cols;
}

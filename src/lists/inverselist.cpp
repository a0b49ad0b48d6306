#include "lists/inverselist.h"

#include <algorithm>

#include "core/prng.h"
#include "lists/toolline.h"
#include "platform/cp932.h"

bool WriteInverseList(TextSink& sink, const InverseListRequest& r) {
  static const std::string kStep = cp932::FromUtf8("回目,0x");
  const uint64_t n = r.count <= 0 ? 0 : static_cast<uint64_t>(std::min(r.count, kInverseListMaxEntries));
  ToolLineBuffer out(sink);
  uint32_t b = r.seed;
  for (uint64_t i = 0; i < n; ++i) {
    if (!r.timeOnly || IsTimeLikeSeed(b, r.hour, r.lowMax)) {
      out.PutChar('-');
      out.PutDec(i, 5, ' ');
      out.Put(kStep);
      out.PutHex8(b);
      out.EndLine();
      if (out.Failed()) break;
    }
    b = PrevSeed(b);
  }
  return out.Flush();
}

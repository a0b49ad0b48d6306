// The progress hook of the list tools: a run that is not asked to stop writes
// exactly what it writes without the hook and counts all its units; a run
// asked to stop ends at its first check point after a whole line.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/filters.h"
#include "lists/eggpid.h"
#include "lists/encountcheck.h"
#include "lists/framelist.h"
#include "lists/inverselist.h"
#include "platform/sink.h"

namespace {

struct Tool {
  const char* name;
  uint64_t units;  // what the whole run counts
  std::function<void(TextSink&, RunProgress*)> run;
};

FrameStreamRequest Frames(FrameRule rule, int32_t count) {
  FrameStreamRequest rq;
  rq.seed = 0x0BADF00D;
  rq.rule = rule;
  rq.syncNature = 3;
  rq.count = count;
  rq.offset = 5;
  return rq;
}

std::vector<Tool> Tools() {
  const auto frames = [](FrameRule rule) {
    return [rule](TextSink& out, RunProgress* p) {
      FrameStreamRequest rq = Frames(rule, 20000);
      rq.progress = p;
      StreamFrames(rq, out, nullptr, nullptr);
    };
  };
  return {
      {"sync frames", 20000, frames(FrameRule::Sync)},
      {"no-sync frames", 20000, frames(FrameRule::NoSync)},
      {"plain frames", 20000, frames(FrameRule::Plain)},
      {"inverse list", 300000,
       [](TextSink& out, RunProgress* p) {
         InverseListRequest r;
         r.seed = 0x12345678;
         r.count = 300000;
         r.timeOnly = false;
         r.progress = p;
         WriteInverseList(out, r);
       }},
      {"egg PIDs", kEggListDraws,
       [](TextSink& out, RunProgress* p) {
         EggListRequest r;
         r.seed = 99;
         r.progress = p;
         WriteEggPidList(out, r);
       }},
  };
}

TEST(RunProgress, AHookNotAskedToStopChangesNothingAndCountsEveryUnit) {
  for (const Tool& t : Tools()) {
    SCOPED_TRACE(t.name);
    StringSink plain, hooked;
    t.run(plain, nullptr);
    RunProgress p;
    t.run(hooked, &p);
    EXPECT_EQ(hooked.text, plain.text);
    EXPECT_EQ(p.done.load(), t.units);
    EXPECT_FALSE(p.Halted());
  }
}

TEST(RunProgress, AStopEndsTheRunEarlyAfterAWholeLine) {
  for (const Tool& t : Tools()) {
    SCOPED_TRACE(t.name);
    StringSink all, part;
    t.run(all, nullptr);
    RunProgress p;
    p.stop = true;
    t.run(part, &p);
    EXPECT_LT(p.done.load(), t.units);
    EXPECT_TRUE(p.Halted());
    EXPECT_LT(part.text.size(), all.text.size());
    EXPECT_EQ(all.text.compare(0, part.text.size(), part.text), 0);  // a head of the whole output
    if (!part.text.empty()) EXPECT_EQ(part.text.back(), '\n');
  }
}

TEST(RunProgress, AStoppedWalkGivesNoResultLine) {
  RunProgress p;
  p.stop = true;
  const EncountCheckResult r = RunEncounterChecks(0xCAFEBABE, 50000000, 0x28, 0x0A, false, &p);
  EXPECT_TRUE(r.stopped);
  EXPECT_FALSE(r.hit);
  EXPECT_LT(r.position, 50000000u);

  EncountCheckRequest req;
  req.target = 50000000;
  req.party = 3;
  req.progress = &p;
  // The adjustment line only.
  EXPECT_EQ(SimulateEncounterChecks(req).size(), 1u);

  RunProgress go;
  const EncountCheckResult whole = RunEncounterChecks(0xCAFEBABE, 50000000, 0x28, 0x0A, false, &go);
  EXPECT_FALSE(whole.stopped);
  EXPECT_EQ(go.done.load(), whole.position);
}

}  // namespace

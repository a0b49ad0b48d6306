#pragma once
// How far a long run has come, and the request to stop it early: shared by
// the run's thread, which stores its count at check points, and the window's
// thread, which shows it and may ask the run to stop.
#include <atomic>
#include <cstdint>

// Rows a run has found and holds in a batch of its own.
class HeldRows {
 public:
  virtual void HandOver() = 0;

 protected:
  ~HeldRows() = default;
};

struct RunProgress {
  std::atomic<bool> stop{false};
  std::atomic<uint64_t> done{0};   // units done: lines, seeds or draws
  std::atomic<uint64_t> total{0};  // units of the whole run; 0 when not known
  // Whole lines in the file being written when the run ended (header included).
  std::atomic<uint64_t> lines{0};
  // Set by the run when it ended early on the stop request (a request that
  // comes after its last check point leaves a whole run).
  std::atomic<bool> halted{false};

  // Set by a front end that shows rows as they come (the command line): the
  // run hands over the rows it holds (`held`, set and used on the run's
  // thread only) at its next check point.
  std::atomic<bool> rowsWanted{false};
  HeldRows* held = nullptr;

  bool Stopped() const { return stop.load(std::memory_order_relaxed); }
  bool Halted() const { return halted.load(std::memory_order_relaxed); }
};

// Whether a run is to end here on a stop request; notes that it did. A run
// without progress never stops.
inline bool HaltHere(RunProgress* p) {
  if (!p || !p->Stopped()) return false;
  p->halted.store(true, std::memory_order_relaxed);
  return true;
}

// A check point of a run's loop: stores the count and tells whether the run
// is to stop there.
inline bool ReachedCheckpoint(RunProgress* p, uint64_t done) {
  if (!p) return false;
  p->done.store(done, std::memory_order_relaxed);
  if (p->held && p->rowsWanted.load(std::memory_order_relaxed)) {
    p->rowsWanted.store(false, std::memory_order_relaxed);
    p->held->HandOver();
  }
  return HaltHere(p);
}

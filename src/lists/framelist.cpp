/*
 * Generates frame lists: for successive positions of the random number generator it derives a PID
 * and IVs, writes them as CP932 text lines, and copies the lines that pass a filter to a second
 * file. WriteFrameLists picks a writer by method and kind; the writer opens the files, builds a
 * stream request and calls StreamFrames, which selects a Stream instance for the rule.
 * EstimateFrameListOutput runs the same stream over a short sample to predict file sizes. Lists of
 * one run share a progress object, whose count carries on from list to list.
 */
#include "lists/framelist.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/divisors.h"
#include "core/drawring.h"
#include "core/filters.h"
#include "core/identify.h"
#include "core/prng.h"
#include "core/values.h"
#include "platform/cp932.h"
#include "platform/outfile.h"

// ---- Texts, encoded once --------------------------------------------------

// The texts of a frame line, encoded once.
struct FrameLineTexts {
  std::array<Piece, 25> nature;           // padded to 10 bytes, and a comma
  std::array<Piece, 16> hpType;           // padded to 10 bytes, and a comma
  Piece frameSuffix;                      // "回目,"
  Piece shinyPrefix;                      // ",★"
  std::array<Piece, 512> abilityGender;   // by pid & 0x1FF: "1,000" .. "2,255"
  std::array<std::string, 25> natureRaw;  // unpadded, for the reference
  std::array<std::string, 16> hpTypeRaw;
  std::string shinyPrefixRaw;
};

namespace {

const FrameLineTexts& Texts() {
  // Built on the first call and constant afterwards; the language makes the initialization of a
  // local static happen once even if threads arrive together.
  static const FrameLineTexts t = [] {
    FrameLineTexts x{};
    for (int i = 0; i < 25; ++i) {
      x.natureRaw[i] = cp932::FromUtf8(kNatureNames[i]);
      x.nature[i] = PieceOf(cp932::FromUtf8(cp932::PadRight(kNatureNames[i], 10) + ","));
    }
    for (int i = 0; i < 16; ++i) {
      x.hpTypeRaw[i] = cp932::FromUtf8(kHiddenPowerTypeNames[i]);
      x.hpType[i] = PieceOf(cp932::FromUtf8(cp932::PadRight(kHiddenPowerTypeNames[i], 10) + ","));
    }
    x.frameSuffix = PieceOf(cp932::FromUtf8("回目,"));
    x.shinyPrefixRaw = cp932::FromUtf8(",★");
    x.shinyPrefix = PieceOf(x.shinyPrefixRaw);
    // Bit 0 gives the ability digit and the low byte the gender value, so index 5 reads "2,005".
    // One lookup replaces two number conversions per line.
    for (int i = 0; i < 512; ++i) {
      x.abilityGender[i] = PieceOf(std::string(1, static_cast<char>('1' + (i & 1))) + "," +
                                   std::string(PieceDec(static_cast<uint64_t>(i & 0xFF), 3, '0').View()));
    }
    return x;
  }();
  return t;
}

// The line of v, all but its line end.
[[gnu::always_inline]] inline void PutFrameLine(LineWriter::Line& l, const FrameLineTexts& t, DecimalCounter& frame,
                                                uint32_t tsv, const FrameValues& v) {
  frame.Put(l, v.frame);
  l.Put(t.frameSuffix);
  // Display order: HP, Attack, Defense, Sp. Attack, Sp. Defense, Speed.
  static constexpr int kOrder[6] = {0, 1, 2, 4, 5, 3};
  // The IVs are stored with Speed at index 3, so the display order reads 4 and 5 before it.
  for (int i = 0; i < 6; ++i) l.Two(v.ivs[kOrder[i]], ',');
  l.Put(t.nature[v.pid % 25]);
  l.Put(t.hpType[HiddenPowerTypeOf(v.ivs)]);
  l.Two(static_cast<uint32_t>(HiddenPowerPowerOf(v.ivs)), ',');
  l.Put(t.abilityGender[v.pid & 0x1FF]);
  // A XOR result of 0 to 7 is shiny, and the value itself is printed after the star. With tsv
  // 0x1234 and PID 0x12340005 the two 0x1234 cancel and 5 is left.
  const int32_t shiny = static_cast<int32_t>(tsv ^ (v.pid >> 16) ^ (v.pid & 0xFFFF));
  if (shiny <= 7) {
    l.Put(t.shinyPrefix);
    l.Signed(shiny);
  } else {
    l.Put(' ');
  }
}

// Writes rq.count frames of one list. For each frame the rule settles the PID pair and leaves r
// just before it, the IVs come from the draws after the pair, and the finished line goes to the
// list and, if it passes, to the filter sink. The rule and the line format are template
// parameters, so the loop does not test them for each frame.
template <FrameRule rule, bool printfLines>
void Stream(const FrameStreamRequest& rq, TextSink& listSink, TextSink* filterSink, const FrameFilter* filter) {
  if (rq.count <= 0) return;
  // Relative index 0 is the frame's first draw D(b): b = o + 1 for the
  // synchronize and no-synchronize lists, 1 for the plain list.
  const uint32_t before = (rule == FrameRule::Plain) ? rq.seed : JumpAhead(rq.seed, static_cast<uint32_t>(rq.offset));
  // Only the two rules that search for a PID of a wanted nature call FindPair, and the second
  // argument is true for just those.
  auto ring = std::make_unique<DrawRing>(before, rule != FrameRule::Plain);
  LineWriter list(listSink);
  const bool filtering = filter != nullptr && filterSink != nullptr;
  // The second LineWriter needs a sink even when nothing is filtered. This one is declared first
  // so that it outlives the writer that refers to it.
  DiscardSink none;
  LineWriter passed(filtering ? *filterSink : none);
  const FrameLineTexts& texts = Texts();
  DecimalCounter frameNumber(5);
  const uint32_t wantSync = static_cast<uint32_t>(rq.syncNature);
  // Widening through int64_t keeps the sign, so an extra of -1 becomes the top uint64_t value and
  // adding it to an index steps back by one.
  const uint64_t e1 = static_cast<uint64_t>(static_cast<int64_t>(rq.iv1Extra));
  const uint64_t e2 = static_cast<uint64_t>(static_cast<int64_t>(rq.iv2Extra));
  FrameValues v;
  // Lists of one run add to the same counter, so this list starts from what the earlier ones left
  // there.
  const uint64_t base = rq.progress ? rq.progress->done.load(std::memory_order_relaxed) : 0;
  uint64_t g = 0;
  for (; g < static_cast<uint64_t>(rq.count); ++g) {
    ring->Release(g);
    uint64_t r;
    uint32_t pid;
    if constexpr (rule == FrameRule::Plain) {
      // At g 0 this wraps to the largest uint64_t, and r + 3 below wraps back to 2. The IV draws
      // thus follow the PID draws 0 and 1 by the same formula as under the other rules.
      r = g - 1;  // PID from D(g + 1), D(g + 2)
      pid = (ring->At(g + 1) << 16) | ring->At(g);
    } else {
      uint32_t want;
      if constexpr (rule == FrameRule::Sync) {
        // A frame that synchronizes spends one draw and takes the wanted nature. Otherwise a
        // second draw gives the nature, and r moves on with it so that the pair search starts
        // after the last draw used.
        if (ring->At(g) / kDiv2 == 0) {
          want = wantSync;
          r = g;
        } else {
          want = ring->At(g + 1) / kDiv25;
          r = g + 1;
        }
      } else {
        want = ring->At(g) / kDiv25;
        r = g;
      }
      // r is the relative index of draw r of the frame; the PID pair follows.
      r = ring->FindPair(r + 1, want) - 1;
      // r again stands just before the pair: the first draw of the pair is the low half of the PID
      // and the second the high half.
      pid = (ring->At(r + 2) << 16) | ring->At(r + 1);
    }
    // Each word keeps 15 bits, three IVs of 5 bits from the low end up: HP, Attack, Defense here
    // and Speed, Sp. Attack, Sp. Defense in w2. For example 0x7C1F gives HP 31, Attack 0 and
    // Defense 31. Since bit 15 is cleared, the shift by 10 needs no mask.
    const uint32_t w1 = ring->At(r + 3 + e1) & 0x7FFF;
    const uint32_t w2 = ring->At(r + 4 + e2) & 0x7FFF;
    // Numbering starts at 0 whatever the offset is.
    v.frame = static_cast<uint32_t>(g);
    v.pid = pid;
    v.ivs[0] = w1 & 31;
    v.ivs[1] = (w1 >> 5) & 31;
    v.ivs[2] = w1 >> 10;
    v.ivs[3] = w2 & 31;
    v.ivs[4] = (w2 >> 5) & 31;
    v.ivs[5] = w2 >> 10;

    std::string_view line;
    char buf[FrameLineWriter::kMaxLine];
    if constexpr (printfLines) {
      line = std::string_view(buf, FormatFrameLinePrintf(buf, sizeof buf, v, rq.tsv));
      list.Put(line);
    } else {
      LineWriter::Line l = list.Begin();
      PutFrameLine(l, texts, frameNumber, rq.tsv, v);
      list.End(l);
      // The filter file gets the bytes just formatted for the list, so a passing frame is
      // formatted once and reads the same in both files.
      line = list.LastLine();
    }
    if (filtering && filter->Test(pid, v.ivs)) passed.Put(line);
    // Sinks and progress are looked at once per 4096 frames to keep the loop fast. A failed sink
    // ends the list before the progress is consulted.
    if ((g & 0xFFF) == 0xFFF &&
        (!listSink.Ok() || (filterSink && !filterSink->Ok()) || ReachedCheckpoint(rq.progress, base + g + 1))) {
      // Frame g is already written, and the break skips the loop's own increment; without this the
      // final count would be one short.
      ++g;
      break;
    }
  }
  if (rq.progress) rq.progress->done.store(base + g, std::memory_order_relaxed);
}

// Turns the rule held at run time into a template argument.
template <bool printfLines>
void StreamRule(const FrameStreamRequest& rq, TextSink& list, TextSink* filterSink, const FrameFilter* filter) {
  switch (rq.rule) {
    case FrameRule::Sync:
      return Stream<FrameRule::Sync, printfLines>(rq, list, filterSink, filter);
    case FrameRule::NoSync:
      return Stream<FrameRule::NoSync, printfLines>(rq, list, filterSink, filter);
    case FrameRule::Plain:
      return Stream<FrameRule::Plain, printfLines>(rq, list, filterSink, filter);
  }
}

// The format must take an int, a string and an int in that order. Results beyond 255 bytes are
// cut.
std::string Format(const char* fmt, int a, const char* s, int b) {
  char buf[256];
  std::snprintf(buf, sizeof buf, fmt, a, s, b);
  return buf;
}

// Returns the index of text in names, -1 for the "any" choice and -2 for an unknown name.
// FrameFilter::Test skips a condition only at -1, so an unknown name, equal to no index, lets no
// frame through.
int FindName(const std::string& text, const char* const* names, int count) {
  if (text == kAnyChoice) return -1;
  for (int i = 0; i < count; ++i)
    if (text == names[i]) return i;
  return -2;
}

// Copies what the rules have in common. The synchronize nature is left for the caller to set.
FrameStreamRequest RequestFor(const FrameListRequest& request, FrameRule rule, const FrameListRun& run) {
  FrameStreamRequest rq;
  rq.seed = request.seed;
  rq.rule = rule;
  rq.count = run.count;
  rq.offset = run.offset;
  rq.iv1Extra = request.method.iv1Extra;
  rq.iv2Extra = request.method.iv2Extra;
  rq.tsv = request.filter.tsv;
  rq.progress = run.progress;
  return rq;
}

}  // namespace

// ---- Lines -----------------------------------------------------------------

FrameLineWriter::FrameLineWriter(uint32_t tsv) : tsv_(tsv), texts_(&Texts()) {}

// The caller begins and ends the line. The cursor is written back at the end, so text the caller
// adds later follows this text.
void FrameLineWriter::Put(LineWriter::Line& line, const FrameValues& v) {
  LineWriter::Line l = line;  // a local cursor stays in registers
  PutFrameLine(l, *texts_, frame_, tsv_, v);
  line = l;
}

// out must have room for kMaxLine bytes, because it serves as the writer's own block. The returned
// length covers the line with its end.
size_t FrameLineWriter::Format(char* out, const FrameValues& v) {
  DiscardSink none;
  LineWriter w(none, out, kMaxLine, kMaxLine);
  LineWriter::Line l = w.Begin();
  Put(l, v);
  w.End(l);
  return w.LastLine().size();  // the line stays in out: it fits the block
}

// Formats the same columns as PutFrameLine through snprintf. A change to the line layout has to be
// made in both, since StreamFrames can use either.
size_t FormatFrameLinePrintf(char* out, size_t cap, const FrameValues& v, uint32_t tsv) {
  const FrameLineTexts& t = Texts();
  char mark[24] = " ";
  const int32_t shiny = static_cast<int32_t>(tsv ^ (v.pid >> 16) ^ (v.pid & 0xFFFF));
  if (shiny <= 7) std::snprintf(mark, sizeof mark, "%s%d", t.shinyPrefixRaw.c_str(), shiny);
  // The width in %-10s counts bytes, so the names must already be in CP932: a name of four
  // full-width characters takes 8 bytes and gets two spaces.
  static const std::string fmt = cp932::FromUtf8("%05d回目,%02d,%02d,%02d,%02d,%02d,%02d,%-10s,%-10s,%02d,%d,%03d%s\n");
  const int n =
      std::snprintf(out, cap, fmt.c_str(), static_cast<int>(v.frame), v.ivs[0], v.ivs[1], v.ivs[2], v.ivs[4], v.ivs[5],
                    v.ivs[3], t.natureRaw[v.pid % 25].c_str(), t.hpTypeRaw[HiddenPowerTypeOf(v.ivs)].c_str(),
                    HiddenPowerPowerOf(v.ivs), static_cast<int>((v.pid & 1) + 1), static_cast<int>(v.pid & 0xFF), mark);
  // snprintf returns the length it wanted, not what fitted. With cap 16 and a 60-byte line the
  // result is 15, the bytes before the terminating zero. cap must be at least 1, or cap - 1 would
  // wrap.
  return n < 0 ? 0 : std::min(static_cast<size_t>(n), cap - 1);
}

std::string FormatFrameLinePrintf(const FrameValues& v, uint32_t tsv) {
  char buf[FrameLineWriter::kMaxLine * 2];
  return std::string(buf, FormatFrameLinePrintf(buf, sizeof buf, v, tsv));
}

std::string FrameListHeader() {
  return cp932::FromUtf8("回数,H,A,B,C,D,S,性格,めざぱタイプ,めざぱ威力,特性値,性別値\n");
}

// Heads one nature's section when all natures are listed, where the shared filter file needs
// titles to tell the sections apart. nature must be a valid index, 0 to 24.
std::string SyncSectionHead(int nature) {
  return cp932::FromUtf8(std::string("シンクロ ") + kNatureNames[nature] + " \n\n") + FrameListHeader();
}

std::string SyncListFileName(int nature, int32_t offset) {
  return Format("シンクロ有り(%02d - %s) Normal-DP + %d.txt", nature, kNatureNames[nature], offset);
}
std::string NoSyncListFileName(int32_t offset) { return "シンクロ無し Normal-DP +" + std::to_string(offset) + ".txt"; }
std::string PlainListFileName(int32_t offset) { return "徘徊 Normal-DP +" + std::to_string(offset) + ".txt"; }

// ---- Filter ----------------------------------------------------------------

std::optional<FrameListKind> FrameListKindFromCaption(std::string_view text) {
  // The position of a caption becomes the enum value, so kListTypeItems and FrameListKind must
  // keep the same order.
  for (int i = 0; i < 3; ++i)
    if (text == kListTypeItems[i]) return static_cast<FrameListKind>(i);
  return std::nullopt;
}

FrameFilter::FrameFilter(const strShinyFilterRecord& f) {
  nature_ = FindName(f.natureText, kNatureNames.data(), 25);
  const char* abilities[2] = {kAbility1, kAbility2};
  ability_ = FindName(f.abilityText, abilities, 2);
  hpType_ = FindName(f.hpTypeText, kHiddenPowerTypeNames.data(), 16);
  genderMax_ = f.genderMax;
  // Copied index by index and later compared with the IVs in storage order, so the record must
  // hold its minimums with Speed at index 3.
  for (int i = 0; i < 6; ++i) ivMin_[i] = f.ivMin[i];
  hpMinPower_ = f.hpMinPower;
  shinyOnly_ = f.shinyOnly;
  tsv_ = f.tsv;
}

// A frame passes only if it meets all conditions. The tests on the PID alone come first, so many
// frames are dropped before the Hidden Power is computed.
bool FrameFilter::Test(uint32_t pid, const uint32_t ivs[6]) const {
  if (shinyOnly_ && (tsv_ ^ (pid >> 16) ^ (pid & 0xFFFF)) > 7) return false;
  if (nature_ != -1 && static_cast<uint32_t>(nature_) != pid % 25) return false;
  // The maximum itself passes.
  if ((pid & 0xFF) > genderMax_) return false;
  if (ability_ != -1 && static_cast<uint32_t>(ability_) != (pid & 1)) return false;
  if (hpType_ != -1 && hpType_ != HiddenPowerTypeOf(ivs)) return false;
  if (HiddenPowerPowerOf(ivs) < hpMinPower_) return false;
  for (int i = 0; i < 6; ++i)
    if (ivs[i] < ivMin_[i]) return false;
  return true;
}

// ---- Streaming and files -----------------------------------------------------

void StreamFrames(const FrameStreamRequest& request, TextSink& list, TextSink* filterSink, const FrameFilter* filter) {
  if (request.printfLines) {
    StreamRule<true>(request, list, filterSink, filter);
  } else {
    StreamRule<false>(request, list, filterSink, filter);
  }
}

namespace {

// Closes a list and its filter file; a file that could not be written to its
// end is named in the memo.
// A stop request ends the run between two lists.
bool HaltBetweenLists(const FrameListRun& run) { return HaltHere(run.progress); }

// The lines of the list last written, for the progress.
void NoteLines(const FrameListRun& run, const OutputFile& list) {
  if (run.progress) run.progress->lines.store(list.Lines(), std::memory_order_relaxed);
}

// A file that could not be written to its end: the page's memo line, and the failure for the caller
// that names each one.
bool Failed(const FrameListRun& run, const OutputFile& f, std::vector<std::string>& memo) {
  // The result is always false, here and in CannotCreate, so a caller can report and leave in one
  // return statement. The failures list is optional, the memo is not.
  memo.push_back(IncompleteWriteMessage(f.Path(), f.KeptPath()));
  if (run.failures) run.failures->push_back(f.Failure());
  return false;
}

// A file that could not be created, after its partner was opened: the
// partner is closed (written whole, it stays) and the failure named once.
bool CannotCreate(const FrameListRun& run, const OutputFile& f, std::vector<std::string>& memo) {
  memo.push_back(kCannotCreateMessage);
  if (run.failures) run.failures->push_back(f.Failure());
  return false;
}

bool CloseBoth(const FrameListRun& run, OutputFile& list, OutputFile* filterFile, std::vector<std::string>& memo) {
  bool ok = true;
  // Both files are closed even if the first fails, so each failure is named. filterFile may be
  // null when the list has no filter file.
  for (OutputFile* f : {&list, filterFile})
    if (f && !f->Close()) ok = Failed(run, *f, memo);
  return ok;
}

}  // namespace

// Writes one list file per chosen nature, while a single filter file, open throughout, collects
// the passing lines of all of them. A stop request between lists is no failure: the filter file is
// still closed and the result is true if that succeeds.
bool WriteSyncLists(const FrameListRequest& request, std::vector<std::string>& memo) {
  const int32_t syncIndex = request.syncIndex;
  const FrameListRun& run = request.run;
  OutputFile filterFile;
  if (!filterFile.Open(OutputPath(kFilterFileName))) return CannotCreate(run, filterFile, memo);
  const FrameFilter filter(request.filter);
  const std::string header = FrameListHeader();
  const std::string rule = cp932::FromUtf8(std::string(52, '-') + "\n\n");
  for (int n = 0; n < 25; ++n) {
    if (n != syncIndex && syncIndex != kAllNatures) continue;
    const std::string head = syncIndex == kAllNatures ? SyncSectionHead(n) : header;
    OutputFile list;
    if (!list.Open(OutputPath(SyncListFileName(n, run.offset)))) return CannotCreate(run, list, memo);
    filterFile.Write(head);
    list.Write(head);
    FrameStreamRequest rq = RequestFor(request, FrameRule::Sync, run);
    // RequestFor leaves this unset, and the loop variable is the nature that a synchronizing frame
    // takes.
    rq.syncNature = n;
    StreamFrames(rq, list, &filterFile, &filter);
    NoteLines(run, list);
    if (syncIndex == kAllNatures) filterFile.Write(rule);
    // Each file that failed is named, the filter file too when the list
    // failed first.
    if (!list.Close()) {
      Failed(run, list, memo);
      if (!filterFile.Close()) Failed(run, filterFile, memo);
      return false;
    }
    // Tested after each list, so a filter file that can no longer be written ends the run here
    // instead of after up to 24 more lists.
    if (!filterFile.Ok()) {
      filterFile.Close();
      return Failed(run, filterFile, memo);
    }
    if (HaltBetweenLists(run)) break;
  }
  if (!filterFile.Close()) return Failed(run, filterFile, memo);
  return true;
}

bool WriteNoSyncList(const FrameListRequest& request, std::vector<std::string>& memo) {
  const FrameListRun& run = request.run;
  OutputFile filterFile;
  OutputFile list;
  if (!filterFile.Open(OutputPath(kFilterFileName))) return CannotCreate(run, filterFile, memo);
  if (!list.Open(OutputPath(NoSyncListFileName(run.offset)))) return CannotCreate(run, list, memo);
  const std::string header = FrameListHeader();
  list.Write(header);
  filterFile.Write(header);
  const FrameFilter filter(request.filter);
  StreamFrames(RequestFor(request, FrameRule::NoSync, run), list, &filterFile, &filter);
  NoteLines(run, list);
  return CloseBoth(run, list, &filterFile, memo);
}

// Writes a list under the plain rule, where Stream starts from the seed itself and the offset
// appears only in the file name. The uncorrected variant has its own fixed name and no filter
// file.
bool WritePlainList(const FrameListRequest& request, bool uncorrected, std::vector<std::string>& memo) {
  const FrameListRun& run = request.run;
  OutputFile list;
  OutputFile filterFile;
  const std::string name = uncorrected ? kUncorrectedFileName : PlainListFileName(run.offset);
  if (!list.Open(OutputPath(name))) return CannotCreate(run, list, memo);
  if (!uncorrected && !filterFile.Open(OutputPath(kFilterFileName))) return CannotCreate(run, filterFile, memo);
  const std::string header = FrameListHeader();
  if (!uncorrected) filterFile.Write(header);
  list.Write(header);
  const FrameFilter filter(request.filter);
  // Null pointers turn filtering off in Stream.
  StreamFrames(RequestFor(request, FrameRule::Plain, run), list, uncorrected ? nullptr : &filterFile,
               uncorrected ? nullptr : &filter);
  NoteLines(run, list);
  return CloseBoth(run, list, uncorrected ? nullptr : &filterFile, memo);
}

namespace {

// Counts the lines written into it.
class LineCounter final : public TextSink {
 public:
  // Counting line ends rather than calls gives the right number however the writer groups its
  // lines into blocks.
  void Write(std::string_view bytes) override {
    lines += static_cast<uint64_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  }
  bool Ok() const override { return true; }
  uint64_t lines = 0;
};

// Bytes of text on disk, where each '\n' takes two.
uint64_t DiskBytes(const std::string& text) {
  return text.size() + static_cast<uint64_t>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

// Predicts the files and bytes of a run without writing. List sizes come from the line count and
// line width; the filter file's share is extrapolated from a real stream over the first frames.
OutputEstimate EstimateFrameListOutput(const FrameListRequest& request) {
  OutputEstimate e;
  const FrameListRun& run = request.run;
  const int32_t syncIndex = request.syncIndex;
  const bool plain = !request.method.dpRules || request.kind == FrameListKind::Roaming;
  const bool noSync = !plain && request.kind == FrameListKind::NoSync;
  const bool sync = !plain && request.kind == FrameListKind::Sync;
  // An unknown kind yields an empty estimate, matching WriteFrameLists, which writes nothing for
  // it.
  if (!plain && !noSync && !sync) return e;

  const uint64_t lines = run.count > 0 ? static_cast<uint64_t>(run.count) : 0;
  // Lines as wide as the widest frame number, without the rare shiny mark
  // (ID XOR secret ID 8 makes PID 0 no shiny).
  uint64_t last = lines + static_cast<uint64_t>(std::abs(static_cast<int64_t>(run.offset))) + 1;
  // Counts decimal digits but never fewer than 5, the padded width: 100000 lines at offset 0 make
  // last 100001, so 6 digits.
  uint64_t digits = 0;
  for (; last > 0 || digits < 5; last /= 10) ++digits;
  // The sample line shows frame 0 as five digits; these are taken off and replaced by the widest
  // number.
  const uint64_t lineBytes = DiskBytes(FormatFrameLinePrintf(FrameValues{}, 8)) - 5 + digits;
  const uint64_t header = DiskBytes(FrameListHeader());
  const auto add = [&](const std::string& name, uint64_t bytes) {
    e.files.push_back(OutputPath(name));
    e.bytes += bytes;
  };
  // The filter file's share of the frames, from the first frames of the list.
  const FrameFilter filter(request.filter);
  const auto passing = [&](FrameRule rule, int32_t nature) {
    FrameListRun sample = run;
    // The trial stream must not advance or be stopped by the caller's progress.
    sample.progress = nullptr;
    sample.count = static_cast<int32_t>(std::min<uint64_t>(lines, 4096));
    // Leaves before the division by sample.count below.
    if (sample.count == 0) return uint64_t{0};
    FrameStreamRequest rq = RequestFor(request, rule, sample);
    rq.syncNature = nature;
    LineCounter list, passed;
    StreamFrames(rq, list, &passed, &filter);
    // Scales the sample up and rounds upwards: 10 passing lines out of 4096 in a list of 100000
    // give 244.1, taken as 245.
    const uint64_t share = (passed.lines * lines + static_cast<uint64_t>(sample.count) - 1) / sample.count;
    return std::min(share, lines);
  };

  if (plain || noSync) {
    const FrameRule rule = plain ? FrameRule::Plain : FrameRule::NoSync;
    add(plain ? PlainListFileName(run.offset) : NoSyncListFileName(run.offset), header + lines * lineBytes);
    // The nature argument has no effect under these two rules.
    add(kFilterFileName, header + passing(rule, 0) * lineBytes);
  } else {
    uint64_t filterBytes = 0;
    const uint64_t rule = DiskBytes(std::string(52, '-') + "\n\n");
    for (int n = 0; n < 25; ++n) {
      if (n != syncIndex && syncIndex != kAllNatures) continue;
      const uint64_t head = syncIndex == kAllNatures ? DiskBytes(SyncSectionHead(n)) : header;
      add(SyncListFileName(n, run.offset), head + lines * lineBytes);
      // The sections are summed here and the shared filter file is added once after the loop.
      filterBytes += head + passing(FrameRule::Sync, n) * lineBytes + (syncIndex == kAllNatures ? rule : 0);
    }
    add(kFilterFileName, filterBytes);
  }
  // WriteFrameLists does not produce this list itself; it comes from WritePlainList with
  // uncorrected set. It has the same size as a plain list.
  add(kUncorrectedFileName, header + lines * lineBytes);
  return e;
}

FrameListOutcome WriteFrameLists(const FrameListRequest& request, std::vector<std::string>& memo) {
  FrameListOutcome out;
  // Without dpRules the kind is ignored: the plain list is written, with a note in the memo.
  if (!request.method.dpRules) {
    memo.push_back(kGbaListMessage);
    out.written = WritePlainList(request, false, memo);
  } else if (request.kind == FrameListKind::NoSync) {
    out.written = WriteNoSyncList(request, memo);
  } else if (request.kind == FrameListKind::Sync) {
    out.written = WriteSyncLists(request, memo);
  } else if (request.kind == FrameListKind::Roaming) {
    out.written = WritePlainList(request, false, memo);
  } else {
    out.known = false;
  }
  return out;
}

// Shows the generator state one step before seed as eight hex digits.
std::string FrameListTraceLine(uint32_t seed) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08X", PrevSeed(seed));
  return buf;
}

int32_t StartOffsetFrom(int64_t position) {
  // The subtraction is done modulo 2^32, so it cannot overflow a signed type: position 1 gives 0,
  // position 0 gives -1, and bits above the low 32 are dropped.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(position)) - 1u);
}

#pragma once
// Frame lists: frame by frame, the creature the game would make from a list
// seed under synchronize, no synchronize or roaming (the plain layout, also
// used for the GBA patterns). Lists are streamed line by line into their
// files; nothing of a list is held in memory.
//
// Frame g stands at S(g) = NextSeed^g(list seed); D(i) is the draw of S(i).
// Indices below 1 (a start position of 0 or below) are read backwards: D(-1)
// is the draw of PrevSeed(list seed).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/filters.h"
#include "core/identify.h"
#include "platform/freespace.h"
#include "platform/linewriter.h"
#include "platform/messages.h"
#include "platform/outfile.h"
#include "platform/progress.h"
#include "platform/sink.h"

inline constexpr int32_t kMaxFrameCount = 200000000;
inline constexpr const char* kFrameCountLimitMessage = "回数が大きすぎると危険なので200000000回にセットします";
inline constexpr const char* kGbaListMessage =
    "GBA版ではシンクロ判定などが異なるので、そのまま全てのシードに対しての個体値を出力します";
inline constexpr const char* kListFailedMessage = "処理失敗";

// The three D/P kinds of list, in the order of the type selector, with the one
// table of their captions; and the "all natures" item of the synchronize
// selector (index 25).
enum class FrameListKind { NoSync = 0, Sync = 1, Roaming = 2 };
inline constexpr const char* kListTypeItems[3] = {"シンクロ無し", "シンクロ有り", "徘徊"};
// The kind an item caption names; nothing for any other text.
std::optional<FrameListKind> FrameListKindFromCaption(std::string_view text);
inline constexpr const char* kAllNaturesItem = "全て出力";
inline constexpr int32_t kAllNatures = 25;

// File names below the output folder (UTF-8).
inline constexpr const char* kFilterFileName = "フィルタ.txt";
inline constexpr const char* kUncorrectedFileName = "補正無しリスト.txt";
std::string SyncListFileName(int nature, int32_t offset);
std::string NoSyncListFileName(int32_t offset);
std::string PlainListFileName(int32_t offset);

// The values of one frame's line.
struct FrameValues {
  uint32_t frame = 0;
  uint32_t ivs[6] = {0, 0, 0, 0, 0, 0};  // storage order
  uint32_t pid = 0;
};

struct FrameLineTexts;

// Builds list lines (cp932, ending in '\n') without printf, through the line
// writer. tsv is the trainer's ID XOR secret ID.
class FrameLineWriter {
 public:
  static constexpr size_t kMaxLine = 128;
  explicit FrameLineWriter(uint32_t tsv);
  // Puts the line of v, all but its line end, on a writer's line.
  void Put(LineWriter::Line& line, const FrameValues& v);
  // Writes the line of v at out (room for kMaxLine bytes); returns its length.
  size_t Format(char* out, const FrameValues& v);

 private:
  uint32_t tsv_;
  DecimalCounter frame_{5};
  const FrameLineTexts* texts_;
};
// The same line with snprintf; the reference of the writer above.
std::string FormatFrameLinePrintf(const FrameValues& v, uint32_t tsv);
size_t FormatFrameLinePrintf(char* out, size_t cap, const FrameValues& v, uint32_t tsv);

// The header line and the head of a section of the "all natures" run (cp932).
std::string FrameListHeader();
std::string SyncSectionHead(int nature);

// The filter settings turned into numbers once per list; Test(pid, ivs) gives
// what FrameListFilterTest gives for that PID and those IVs.
class FrameFilter {
 public:
  explicit FrameFilter(const strShinyFilterRecord& settings);
  bool Test(uint32_t pid, const uint32_t ivs[6]) const;

 private:
  int nature_;   // -1 any, -2 none passes
  int ability_;  // likewise
  int hpType_;   // likewise
  uint32_t genderMax_;
  uint32_t ivMin_[6];
  int32_t hpMinPower_;
  bool shinyOnly_;
  uint32_t tsv_;
};

// How frames are made.
enum class FrameRule {
  Sync,    // synchronize check at D(q), then the nature check on PID pairs
  NoSync,  // nature drawn from D(q), then the nature check
  Plain,   // PID taken as drawn, frames fixed at D(g + 1)
};

struct FrameStreamRequest {
  uint32_t seed = 0;  // list seed S0
  FrameRule rule = FrameRule::Plain;
  int32_t syncNature = 0;  // lead's nature (Sync)
  int32_t count = 0;       // frames; 0 or below writes none
  int32_t offset = 0;      // start offset o (Sync, NoSync)
  int32_t iv1Extra = 0;
  int32_t iv2Extra = 0;
  uint32_t tsv = 0;
  bool printfLines = false;  // reference formatting (tests, benchmarks)
  // Counts the frames on from its count and stops the list early when asked;
  // may be null.
  RunProgress* progress = nullptr;
};

// Streams the frames of one list into list, and those that pass filter into
// filterSink (when not null). Stops early, after a whole line, once a sink
// fails or the progress asks to stop.
void StreamFrames(const FrameStreamRequest& request, TextSink& list, TextSink* filterSink, const FrameFilter* filter);

// The frame count and the start offset of a run.
struct FrameListRun {
  int32_t count = 65000;
  int32_t offset = 0;
  // The run's progress (frames of all its lists); a stop request ends the
  // list being written and writes no further list. May be null.
  RunProgress* progress = nullptr;
  // Each file that failed, for a front end that names every failure with
  // its path and reason (the memo keeps the page's own lines). May be null.
  std::vector<FileFailure>* failures = nullptr;
};

// One run of the frame lists: the list seed, the kind of list, the lead's
// nature, the frame count and start offset, the pattern of the list page and
// the filter.
struct FrameListRequest {
  uint32_t seed = 0;
  std::optional<FrameListKind> kind = FrameListKind::Sync;  // nothing: the type text names no kind
  int32_t syncIndex = 13;                                   // 0-24, kAllNatures, or -1 for no selection
  FrameListRun run;
  ListMethodSettingRecord method;
  strShinyFilterRecord filter;
};

// The list writers. Each appends its messages for ListMemo to memo and returns
// true when every file it had to write was written in full.
bool WriteSyncLists(const FrameListRequest& request, std::vector<std::string>& memo);
bool WriteNoSyncList(const FrameListRequest& request, std::vector<std::string>& memo);
bool WritePlainList(const FrameListRequest& request, bool uncorrected, std::vector<std::string>& memo);

// Picks the list by the pattern and the kind and writes it with the filter
// file. known is false for a request without a kind under the D/P rules
// (nothing written); written tells whether the filter file may be opened.
struct FrameListOutcome {
  bool known = true;
  bool written = false;
};
FrameListOutcome WriteFrameLists(const FrameListRequest& request, std::vector<std::string>& memo);

// What WriteFrameLists and the uncorrected list after it write: every frame
// in each list, and in the filter file the share of the first frames that
// pass the filter. Nothing for a request that names no kind.
OutputEstimate EstimateFrameListOutput(const FrameListRequest& request);

// The trace line of a run: PrevSeed of the list seed, "%08X".
std::string FrameListTraceLine(uint32_t seed);
// The start offset from the text of the start position: low 32 bits, minus 1.
int32_t StartOffsetFrom(int64_t position);

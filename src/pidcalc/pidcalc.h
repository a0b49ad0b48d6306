#pragma once
// The calculators of the "pid" page without any window: PIDs from IVs, IVs
// from a PID, the IV code, the radar-chain shiny PIDs, the shiny and
// Restricted searches into CSV files, and the check of creature record files.
// Memo lines are UTF-8; file rows are cp932.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/filters.h"
#include "platform/messages.h"
#include "platform/progress.h"
#include "platform/sink.h"

class OutputFile;

// How the candidate seeds of a draw pair are found: solved directly (the
// normal way) or by the plain scan over 65,536 seeds, kept as the reference
// the fast way is checked and measured against.
enum class SeedScan { Fast, Literal };

using Lines = std::vector<std::string>;

// ---- The page's shared fields ----------------------------------------------

// The six IV edits' texts in storage order (HP, Attack, Defense, Speed,
// Sp. Attack, Sp. Defense), each an integer; the first that is none raises
// ConvertError.
void ReadIVTexts(const std::array<std::string, 6>& storageTexts, int32_t ivs[6]);

// The trainer's ID and secret ID of the page; text that is no integer counts
// as 1.
struct TrainerIds {
  int32_t tid = 1;
  int32_t sid = 1;
};
TrainerIds ReadTrainerIds(std::string_view tid, std::string_view sid);

// ---- IVs to PIDs -----------------------------------------------------------

// Fills the listing's filter from its settings: the two combo texts, the
// minimum gender value as typed (low 8 bits; no number counts as 0) and the
// eight pattern switches.
void FillListingFilter(strFilterRecord& filter, const std::string& natureText, const std::string& abilityText,
                       std::string_view genderText, const std::array<bool, 8>& methodEnabled);

// "個体値 = %08X, HP %d, ..." from the composite and the six typed IVs
// (storage order).
std::string ListingHeaderLine(const int32_t ivs[6]);
// The candidate lines of every pattern that pass ListingLineFilter with
// `filter`, in the order of the three passes.
Lines ListPIDsFromIVs(const strFilterRecord& filter, uint32_t composite, SeedScan scan = SeedScan::Fast);

// ---- PID to IVs, IV code, chain shiny -------------------------------------

// A PID typed as a decimal number, fraction truncated, low 32 bits kept.
// Throws ConvertError for text that is no number or lies beyond 64 bits.
uint32_t PIDFromFloatText(std::string_view text);
// "性格値 %10u , %s  ,%s , 性別値 %3d"
std::string PIDHeaderLine(uint32_t pid);
// Five lines per seed that makes the PID, normal halves first, then reversed.
Lines ListIVsFromPID(uint32_t pid, SeedScan scan = SeedScan::Fast);

// "0x%08X" of the composite of six IVs (storage order, added, not masked).
std::string IVCodeText(const int32_t ivs[6]);
// The six 5-bit fields of an IV code, storage order.
void SplitIVCode(uint32_t code, int32_t ivs[6]);

// "個体値 = %08X, ..., ID:%04X  裏ID:%04X"
std::string ChainShinyHeaderLine(const int32_t ivs[6], int32_t tid, int32_t sid);
// Radar-chain shiny PIDs whose IV words are L (first) and H (second). List
// appends one line per PID to `lines` and returns false; Match returns true
// when `target` is one of them.
enum class ChainMode { List = 0, Match = 1 };
bool ChainShinySearch(uint32_t L, uint32_t H, int32_t tid, int32_t sid, uint32_t target, ChainMode mode, Lines* lines,
                      SeedScan scan = SeedScan::Fast);

// ---- Shiny search and Restricted search -----------------------------------

// The filter group of the searches, as read from the form.
struct ShinySearchSettings {
  std::string natureText = "ようき";
  std::string abilityText = "指定無し";
  std::string genderText = "0";
  std::array<std::string, 6> ivMinText{"16", "16", "16", "16", "16", "16"};  // storage order
  std::string hpTypeText = "指定無し";
  std::string hpPowerText = "0";
  std::array<bool, 8> methodEnabled{true, true, true, false, false, false, false, false};
};
// Fills the searches' fields of `filter` (the minimum gender value as typed,
// low 8 bits, no number counting as 0; each minimum IV likewise, no number
// counting as 16); the Restricted search keeps only the three event
// patterns' switches.
void FillShinySearchFilter(strShinyFilterRecord& filter, const ShinySearchSettings& s, bool restricted);

extern const char* const kShinyCsvHeader;  // UTF-8

// The rows of one PID with halves h and l (shiny mode): candidate test, then
// every seed of the normal and the reversed halves.
void ShinyCandidateRows(const strShinyFilterRecord& filter, uint32_t h, uint32_t l, TextSink& out,
                        SeedScan scan = SeedScan::Fast);
// The rows of the event patterns from one origin seed (Restricted mode).
void RestrictedCandidateRows(const strShinyFilterRecord& filter, uint32_t origin, TextSink& out);

// The enumeration of the shiny search over high halves first..last; `step`
// gets the progress number (2, 4, ...) every 1311 high halves and returns
// false to end the run there. `progress` (may be null) counts the high halves
// (origins) done and ends the run at the next one when asked to stop.
using ProgressStep = std::function<bool(int)>;
void ShinySearchLoop(const strShinyFilterRecord& filter, uint32_t tsv, TextSink& out, const ProgressStep& step,
                     uint32_t first = 1, uint32_t last = 65535, SeedScan scan = SeedScan::Fast,
                     RunProgress* progress = nullptr);
void RestrictedSearchLoop(const strShinyFilterRecord& filter, TextSink& out, const ProgressStep& step,
                          RunProgress* progress = nullptr);
inline constexpr uint64_t kShinySearchSteps = 65535;        // high halves
inline constexpr uint64_t kRestrictedSearchSteps = 0xF000;  // origins

enum class SearchOutcome { CannotCreate, Cancelled, Done, WriteFailed, Stopped };

// A search in two halves, so that the question is asked on the window's
// thread and the rest may run on a worker: Begin creates the file with its
// header and asks (Done when the search may go on; the file is closed
// otherwise); Continue writes the memo lines and the rows and closes the file
// (Stopped when the progress asked to stop).
SearchOutcome BeginShinySearch(int32_t tid, int32_t sid, OutputFile& f,
                               const std::function<bool(const std::string&)>& confirm);
SearchOutcome ContinueShinySearch(const strShinyFilterRecord& filter, int32_t tid, int32_t sid, OutputFile& f,
                                  const std::function<void(const std::string&)>& memo, RunProgress* progress);
SearchOutcome BeginRestrictedSearch(OutputFile& f, const std::function<bool(const std::string&)>& confirm);
SearchOutcome ContinueRestrictedSearch(const strShinyFilterRecord& filter, OutputFile& f,
                                       const std::function<void(const std::string&)>& memo, RunProgress* progress);

// A whole search with its file under output/: open, header, confirmation,
// progress lines (the file is flushed at each), close. `confirm` answers the
// OK/Cancel question; `memo` receives each line the memo gets while it runs.
// A file that stops taking writes ends the run at the next progress step
// (WriteFailed).
SearchOutcome RunShinySearch(const strShinyFilterRecord& filter, int32_t tid, int32_t sid,
                             const std::function<bool(const std::string&)>& confirm,
                             const std::function<void(const std::string&)>& memo);
SearchOutcome RunRestrictedSearch(const strShinyFilterRecord& filter,
                                  const std::function<bool(const std::string&)>& confirm,
                                  const std::function<void(const std::string&)>& memo);
extern const char* const kShinyDoneLine;
extern const char* const kRestrictedDoneLine;

// ---- Creature record files --------------------------------------------------

inline constexpr int kPkmReadSize = 135;

struct PkmHeader {
  uint32_t pid;
  uint32_t tid;
  uint32_t sid;
};

// Reads the fields of a plain (decrypted, unshuffled) record it points at.
class clspkm {
 public:
  void Attach(const uint8_t* bytes) { data = bytes; }
  PkmHeader ReadHeader() const;
  uint32_t ReadIVs() const;
  const uint8_t* data = nullptr;
};

// The verdict line: IdentifyMethod's label, "Chain Shiny" or
// "一致する組み合わせは見つかりませんでした".
std::string RecordCheck(uint32_t pid, uint32_t ivWord1, uint32_t ivWord2, int32_t tid, int32_t sid);
// "個体値 = %08X , 性格値 = %08X"
std::string CheckLine(uint32_t ivField, uint32_t pid);
// The two lines of one record's bytes (the first 135 count; missing bytes are
// 0xFF).
Lines CheckRecordBytes(std::string_view bytes);
// The lines of the dropped files, three per file; a file that cannot be read
// gets its name and one line that says why, and the next file is checked.
Lines CheckDroppedFiles(const std::vector<std::string>& paths);

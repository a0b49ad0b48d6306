// Egg IV inheritance from the command line: the random date seed search and
// the continuous list, written to the same files as the window writes.
#include <array>
#include <stdexcept>
#include <string>

#include "cli/cli.h"
#include "core/values.h"
#include "inheritance/inheritance.h"
#include "platform/messages.h"
#include "platform/outfile.h"

namespace {

// Both parents as the form's texts, storage order, first parent first.
std::array<std::string, 12> ParentTexts(const Options& o) {
  // Parent 1 fills positions 0 to 5 and parent 2 positions 6 to 11, hence the offset of 6.
  int32_t ivs[12];
  OptIVs(o, "parent1", ivs);
  OptIVs(o, "parent2", ivs + 6);
  std::array<std::string, 12> texts;
  // Turned back into text because EggSearchForm and ReadParentIVTexts take texts, so the command
  // passes through the same reading as the form.
  for (int i = 0; i < 12; ++i) texts[i] = std::to_string(ivs[i]);
  return texts;
}

// Makes sure the output directory exists before opening, and turns a failure into an exception.
// The returned path is for the closing message.
std::string Open(OutputFile& file, const char* name) {
  EnsureOutputDir();
  const std::string path = OutputPath(name);
  if (!file.Open(path)) throw std::runtime_error(FileFailureMessage(file.Failure()));
  return path;
}

// A failure reported on closing becomes an exception too, so callers close before they print that
// the file was written.
void Close(OutputFile& file, const std::string&) {
  if (!file.Close()) throw std::runtime_error(FileFailureMessage(file.Failure()));
}

int RunEggIVSearchCommand(const std::vector<std::string>& args) {
  Options o(args, {{"parent1", "0,18,24,0,0,3"},
                   {"parent2", "20,1,13,0,0,2"},
                   {"frames-min", "4"},
                   {"frames-max", "4"},
                   {"low-max", "0x2500"},
                   {"limit", "1"},
                   {"trials", "99999"},
                   {"iv-min", "0,0,0,0,0,0"},
                   {"hp-type", kAnyChoice},
                   {"hp-power", "0"},
                   {"state", "0"}});
  EggSearchForm form;
  form.parents = ParentTexts(o);
  form.framesMin = std::to_string(OptInt64(o, "frames-min"));
  form.framesMax = std::to_string(OptInt64(o, "frames-max"));
  // Going through a number evens out the notation: 0x2500 reaches the form as "9472".
  form.lowMax = std::to_string(OptInt64(o, "low-max"));
  form.limit = std::to_string(OptInt64(o, "limit"));
  form.trials = std::to_string(OptInt64(o, "trials"));
  int32_t ivMin[6];
  OptIVs(o, "iv-min", ivMin);
  for (int k = 0; k < 6; ++k) {
    // Checked here so that the message can name the option; 0 and 31 are both allowed.
    if (ivMin[k] < 0 || ivMin[k] > 31) throw UsageError("--iv-min: 個体値は 0 から 31 で指定してください");
    form.ivMin[k] = std::to_string(ivMin[k]);
  }
  // The choice for any type comes first, so index 0 means no restriction and the types follow from
  // 1 in the order of their names.
  std::vector<std::string> types{kAnyChoice};
  types.insert(types.end(), kHiddenPowerTypeNames.begin(), kHiddenPowerTypeNames.end());
  form.hpType = OptChoice(o, "hp-type", types);
  form.hpPower = std::to_string(OptInt(o, "hp-power"));
  // Not const, because the search advances it and the value it ends on is printed below.
  uint32_t state = static_cast<uint32_t>(OptInt64(o, "state"));
  const EggSearchReading reading = ReadEggSearchForm(form);
  // Thrown before the file is opened, so a rejected form leaves the file of an earlier run as it
  // was.
  if (reading.error) throw *reading.error;
  // Refers into reading, which has to stay in scope while the search runs.
  const EggSearchRequest& req = reading.request;

  OutputFile file;
  const std::string path = Open(file, kEggSearchFile);
  file.Write(EggSearchHeader());
  const EggSearchOutcome r = RunEggIVSearch(req, state, file);
  // Comes before the summary, so the counts are printed for a file that closed without an error.
  Close(file, path);
  PrintLine(path + ": " + std::to_string(r.found) + "件 (" + std::to_string(r.trialsRun) + "回試行)");
  // The state to pass as --state to go on where this run stopped.
  PrintLine("state=" + std::to_string(state));
  return 0;
}

int RunEggIVListCommand(const std::vector<std::string>& args) {
  Options o(args, {{"seed", "0xFF180250"}, {"parent1", "0,18,24,0,0,3"}, {"parent2", "20,1,13,0,0,2"}});
  const uint32_t seed = static_cast<uint32_t>(OptInt64(o, "seed"));
  int32_t parents[12];
  // Also done ahead of opening the file, for the same reason as in the search command.
  ReadParentIVTexts(ParentTexts(o), parents);

  OutputFile file;
  const std::string path = Open(file, kEggListFile);
  file.Write(EggListHeader());
  // The line count is fixed by kEggListLines, which the summary repeats; the help text states the
  // number by hand.
  WriteEggIVList(seed, parents, kEggListLines, file);
  Close(file, path);
  PrintLine(path + ": " + std::to_string(kEggListLines) + "行");
  return 0;
}

}  // namespace

void RegisterInheritanceCommands(std::vector<Command>& table) {
  table.push_back({"egg-iv-search",
                   "日付っぽいシードから欲しい個体値のタマゴを探す (output/idenlist.txt): --parent1 H,A,B,C,D,S "
                   "--parent2 H,A,B,C,D,S [--frames-min 4] [--frames-max 4] [--low-max 0x2500] [--limit 1] "
                   "[--trials 99999] [--iv-min H,A,B,C,D,S] [--hp-type 指定無し] [--hp-power 0] [--state N]",
                   RunEggIVSearchCommand});
  table.push_back({"egg-iv-list",
                   "ひとつのシードから20000回分のタマゴの個体値 (output/idenlist 連続.txt): --seed 0xFF180250 "
                   "--parent1 H,A,B,C,D,S --parent2 H,A,B,C,D,S",
                   RunEggIVListCommand});
}

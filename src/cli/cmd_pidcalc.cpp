// The "pid" page's tools from the command line: the memo lines go to standard
// output, one per line; the searches write the same files under ./output.
#include <iostream>
#include <sstream>

#include "cli/cli.h"
#include "core/filters.h"
#include "core/values.h"
#include "pidcalc/pidcalc.h"
#include "platform/outfile.h"

namespace {

// The default of --ivs for three commands: the highest IV, 31, in all six stats.
const char* const kAllIVs = "31,31,31,31,31,31";

// Puts the "any" item in front of n names. The choice lists below use it so that OptChoice accepts
// that item as well as the real names.
std::vector<std::string> WithAny(const char* const* names, size_t n) {
  std::vector<std::string> v{kAnyChoice};
  v.insert(v.end(), names, names + n);
  return v;
}
std::vector<std::string> NatureChoices() { return WithAny(kNatureNames.data(), kNatureNames.size()); }
std::vector<std::string> AbilityChoices() { return {kAnyChoice, kAbility1, kAbility2}; }
std::vector<std::string> HiddenPowerChoices() {
  return WithAny(kHiddenPowerTypeNames.data(), kHiddenPowerTypeNames.size());
}

// "1,2,3": the pattern boxes by number 1 to 8; an empty text switches all off.
std::array<bool, 8> OptMethods(const Options& o, const std::string& name) {
  // The braces start all eight boxes as false, so a pattern that is not listed stays off.
  std::array<bool, 8> on{};
  std::stringstream ss(o.Get(name));
  // "1,2,3" switches on the indexes 0, 1 and 2. An empty text yields no part at all, and a comma
  // at the end is ignored, but "1,,2" has an empty part in the middle and is refused. Naming a
  // pattern twice changes nothing.
  for (std::string part; std::getline(ss, part, ',');) {
    if (part.size() != 1 || part[0] < '1' || part[0] > '8') {
      throw UsageError("--" + name + ": パターンは 1 から 8 の番号をカンマ区切りで指定してください ('" + part + "')");
    }
    // The digit is turned into an index by subtraction: '1' gives 0 and '8' gives 7. The check
    // above keeps it inside the array.
    on[part[0] - '1'] = true;
  }
  return on;
}

void Print(const Lines& lines) {
  for (const auto& l : lines) PrintLine(l);
}

int RunIVToPID(const std::vector<std::string>& args) {
  Options o(
      args,
      {{"ivs", kAllIVs}, {"nature", kAnyChoice}, {"ability", kAnyChoice}, {"gender-min", "0"}, {"methods", "1,2,3"}});
  int32_t ivs[6];
  OptIVs(o, "ivs", ivs);
  // The results of these three calls are dropped on purpose: they are made for the error on a bad
  // value, since FillListingFilter takes the texts themselves.
  OptChoice(o, "nature", NatureChoices());
  OptChoice(o, "ability", AbilityChoices());
  OptInt(o, "gender-min");
  strFilterRecord filter;
  FillListingFilter(filter, o.Get("nature"), o.Get("ability"), o.Get("gender-min"), OptMethods(o, "methods"));
  PrintLine(ListingHeaderLine(ivs));
  Print(ListPIDsFromIVs(filter, cIVs::Pack(ivs)));
  return 0;
}

int RunPIDToIV(const std::vector<std::string>& args) {
  Options o(args, {{"pid", "2034429810"}});
  // The PID is handed over as text for PIDFromFloatText to read, unlike in RunCheck, where
  // OptInt64 parses it.
  const uint32_t pid = PIDFromFloatText(o.Get("pid"));
  PrintLine(PIDHeaderLine(pid));
  Print(ListIVsFromPID(pid));
  return 0;
}

int RunChainShiny(const std::vector<std::string>& args) {
  Options o(args, {{"ivs", kAllIVs}, {"tid", "34132"}, {"sid", "20589"}});
  int32_t ivs[6];
  OptIVs(o, "ivs", ivs);
  const int32_t tid = OptInt(o, "tid"), sid = OptInt(o, "sid");
  const uint32_t composite = cIVs::Pack(ivs);
  PrintLine(ChainShinyHeaderLine(ivs, tid, sid));
  Lines lines;
  // The packed IVs are split into two halves of 15 bits, each with room for three IVs of 5 bits:
  // 0x3FFFFFFF becomes 0x7FFF and 0x7FFF. The lines are collected in the list passed last and
  // printed afterwards.
  ChainShinySearch(composite & 0x7FFF, composite >> 15, tid, sid, 0, ChainMode::List, &lines);
  Print(lines);
  return 0;
}

// Shared by shiny-search and restricted-search, so a changed default affects both.
const std::map<std::string, std::string> kSearchOptions = {
    {"tid", "34132"},        {"sid", "20589"},    {"nature", "ようき"},
    {"ability", kAnyChoice}, {"gender-min", "0"}, {"iv-min", "16,16,16,16,16,16"},
    {"hp-type", kAnyChoice}, {"hp-power", "0"},   {"methods", "1,2,3"}};

// Builds the settings as texts, the way the filter code takes them. The three choices are only
// checked and then copied as typed; the numbers are parsed and written back as decimal text.
ShinySearchSettings SearchSettings(const Options& o) {
  ShinySearchSettings s;
  OptChoice(o, "nature", NatureChoices());
  OptChoice(o, "ability", AbilityChoices());
  OptChoice(o, "hp-type", HiddenPowerChoices());
  s.natureText = o.Get("nature");
  s.abilityText = o.Get("ability");
  s.hpTypeText = o.Get("hp-type");
  s.genderText = std::to_string(OptInt(o, "gender-min"));
  s.hpPowerText = std::to_string(OptInt(o, "hp-power"));
  int32_t mins[6];
  OptIVs(o, "iv-min", mins);
  for (int i = 0; i < 6; ++i) s.ivMinText[i] = std::to_string(mins[i]);
  s.methodEnabled = OptMethods(o, "methods");
  return s;
}

// Maps the outcome of a search to the exit status: 1 with a message on standard error for the two
// failures, otherwise the closing line and 0. The file name serves just for the write error.
int Finish(SearchOutcome r, const char* fileName, const char* doneLine) {
  if (r == SearchOutcome::CannotCreate) {
    std::cerr << kCannotCreateMessage << "\n";
    return 1;
  }
  if (r == SearchOutcome::WriteFailed) {
    std::cerr << WriteFailedMessage(fileName) << "\n";
    return 1;
  }
  PrintLine(doneLine);
  return 0;
}

// The searches take a callback that answers a question with yes or no. A command line run agrees
// to each one, so it never stops to wait for input.
auto Yes = [](const std::string&) { return true; };
// Flushes after each line, so that progress shows at once even when standard output is a pipe or a
// file.
auto Echo = [](const std::string& line) {
  PrintLine(line);
  FlushStdout();
};

// The settings are read before the folder is made, so a bad option leaves no empty folder behind.
// The search reports through Echo while it runs, and Finish turns its outcome into the exit
// status.
int RunShinySearchCmd(const std::vector<std::string>& args) {
  Options o(args, kSearchOptions);
  const int32_t tid = OptInt(o, "tid"), sid = OptInt(o, "sid");
  strShinyFilterRecord filter;
  FillShinySearchFilter(filter, SearchSettings(o), false);
  EnsureOutputDir();
  return Finish(RunShinySearch(filter, tid, sid, Yes, Echo), "out.csv", kShinyDoneLine);
}

int RunRestrictedSearchCmd(const std::vector<std::string>& args) {
  Options o(args, kSearchOptions);
  strShinyFilterRecord filter;
  // The last argument is what sets the two commands apart when the filter is filled: true here,
  // false for shiny-search.
  FillShinySearchFilter(filter, SearchSettings(o), true);
  EnsureOutputDir();
  return Finish(RunRestrictedSearch(filter, Yes, Echo), "Restricted.csv", kRestrictedDoneLine);
}

int RunCheck(const std::vector<std::string>& args) {
  Options o(args, {{"pid", "2034429810"}, {"ivs", kAllIVs}, {"tid", "34132"}, {"sid", "20589"}}, true);
  // File names take precedence: once there is one, the files are checked and --pid, --ivs, --tid
  // and --sid are not read.
  if (!o.Positional().empty()) {
    Print(CheckDroppedFiles(o.Positional()));
    return 0;
  }
  // Read as 64 bits so that PIDs above 2147483647 are accepted; the cast then keeps the low 32
  // bits.
  const uint32_t pid = static_cast<uint32_t>(OptInt64(o, "pid"));
  int32_t ivs[6];
  OptIVs(o, "ivs", ivs);
  const int32_t tid = OptInt(o, "tid"), sid = OptInt(o, "sid");
  const uint32_t composite = cIVs::Pack(ivs);
  PrintLine(CheckLine(composite, pid));
  // The low and the high 15 bits of the packed IVs go in separately; the mask on the second part
  // drops anything above bit 29.
  PrintLine(RecordCheck(pid, composite & 0x7FFF, (composite >> 15) & 0x7FFF, tid, sid));
  return 0;
}

}  // namespace

// The words given here are what the user types. The pattern numbers in the help are those that
// OptMethods reads, counted from 1.
void RegisterPidcalcCommands(std::vector<Command>& table) {
  table.push_back({"iv-to-pid",
                   "個体値から性格値を逆算: [--ivs H,A,B,C,D,S] [--nature 性格] [--ability 特性１|特性２] "
                   "[--gender-min N] [--methods 1,2,3]",
                   RunIVToPID});
  table.push_back({"pid-to-iv", "性格値から個体値を逆算: [--pid 性格値(10進)]", RunPIDToIV});
  table.push_back(
      {"chain-shiny", "ポケトレ産色違い性格値: [--ivs H,A,B,C,D,S] [--tid ID] [--sid 裏ID]", RunChainShiny});
  table.push_back({"shiny-search",
                   "色違い性格値と個体値候補を output/out.csv へ: [--tid] [--sid] [--nature] [--ability] "
                   "[--gender-min] [--iv-min H,A,B,C,D,S] [--hp-type] [--hp-power] [--methods 1,2,3]",
                   RunShinySearchCmd});
  table.push_back(
      {"restricted-search",
       "Restrictedの性格値を output/Restricted.csv へ: shiny-search と同じオプション (パターンは 4,7,8 のみ有効)",
       RunRestrictedSearchCmd});
  table.push_back(
      {"check", "pkmファイルのチェック: FILE... または --pid 性格値 --ivs H,A,B,C,D,S --tid ID --sid 裏ID", RunCheck});
}

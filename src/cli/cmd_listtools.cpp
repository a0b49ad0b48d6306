/*
 * Runs five small list and seed tools from the command line. Each one reads its options, which
 * carry defaults, and passes them on as texts or choices to a reader that builds the request for
 * the calculation. Two of the tools write a file in the output folder through the shared
 * WriteOutput; the other three print their result to standard output. Numbers are mostly parsed
 * first and put into the form as decimal text, so bad input is met before a file is opened.
 */
#include <iostream>

#include "cli/cli.h"
#include "core/values.h"
#include "lists/dateseed.h"
#include "lists/eggpid.h"
#include "lists/encountcheck.h"
#include "lists/inverselist.h"
#include "lists/listforms.h"
#include "lists/secretid.h"
#include "platform/clock.h"
#include "platform/convert.h"
#include "platform/messages.h"
#include "platform/outfile.h"

namespace {

// Writes output/<name>; on failure prints the window's message and returns 1.
template <class Fn>
int WriteOutput(const char* name, Fn write) {
  // The result is not looked at here: if the folder is not there, Open fails next and its message
  // is printed.
  EnsureOutputDir();
  OutputFile file;
  if (!file.Open(OutputPath(name))) {
    std::cerr << FileFailureMessage(file.Failure()) << "\n";
    return 1;
  }
  bool ok = write(static_cast<TextSink&>(file));
  // Close stands first, so it runs even when write has failed. A failure while closing counts too,
  // as buffered data may reach the disk only then.
  ok = file.Close() && ok;
  if (!ok) {
    std::cerr << FileFailureMessage(file.Failure()) << "\n";
    return 1;
  }
  return 0;
}

// The default hour is taken from the clock at each call, so the same command line can give another
// list an hour later.
int RunInverseList(const std::vector<std::string>& args) {
  Options o(args, {{"seed", "0"},
                   {"count", "65000"},
                   {"time-only", "yes"},
                   {"hour", DateTimeTextsOf(Now()).hour},
                   {"low-max", "0x800"},
                   {"force", "no"}});
  InverseListForm form;
  form.seed = std::to_string(OptInt64(o, "seed"));
  form.count = std::to_string(OptInt64(o, "count"));
  form.timeOnly = OptYesNo(o, "time-only");
  // Parsing and printing again turns the default "0x800" into "2048", the decimal text handed to
  // the form.
  form.lowMax = std::to_string(OptInt64(o, "low-max"));
  form.hour = std::to_string(OptInt(o, "hour"));
  const InverseListRequest r = ReadInverseListForm(form);
  // Has to precede WriteOutput, which opens the file; --force is among the options passed along.
  RequireOutputSpace(o, EstimateInverseListOutput(r));
  return WriteOutput(kInverseListFile, [&](TextSink& sink) { return WriteInverseList(sink, r); });
}

int RunDateSeed(const std::vector<std::string>& args) {
  // The clock is read once for all six fields. Separate readings around 10:59:59 could mix hour 10
  // with minute 0 and give a time an hour off.
  const DateTimeTexts now = DateTimeTextsOf(Now());
  Options o(args, {{"year", now.year},
                   {"month", now.month},
                   {"day", now.day},
                   {"hour", now.hour},
                   {"minute", now.minute},
                   {"second", now.second},
                   {"addend", "0x25A"}});
  // As in the window, a field that holds no number takes its default.
  const DateSeedFields f = DateSeedFieldsFromTexts(o.Get("year"), o.Get("month"), o.Get("day"), o.Get("hour"),
                                                   o.Get("minute"), o.Get("second"), o.Get("addend"));
  PrintLine(HexSeed(MakeDateSeed(f)));
  return 0;
}

// Prints the simulated checks line by line. The reader judges the range of the target, and a
// target outside it ends as a usage error before anything is simulated.
int RunEncounterCheck(const std::vector<std::string>& args) {
  Options o(args, {{"seed", "0x0"},
                   {"target", "0"},
                   {"value1", "0x28"},
                   {"value2", "0x0A"},
                   {"party", "3"},
                   {"type", kEncountGrass}});
  EncountCheckForm form;
  form.target = std::to_string(OptInt64(o, "target"));
  form.seed = std::to_string(OptInt64(o, "seed"));
  form.value1 = std::to_string(OptInt(o, "value1"));
  form.value2 = std::to_string(OptInt(o, "value2"));
  form.party = std::to_string(OptInt(o, "party"));
  // The position in this list picks the caption, so grass and surf must stand in the same order as
  // in kEncounterAreaCaptions.
  form.type = kEncounterAreaCaptions[OptChoice(o, "type", {kEncountGrass, kEncountSurf})];
  const EncountCheckReading reading = ReadEncountCheckForm(form);
  if (!reading.targetInRange) throw UsageError(std::string("--target: ") + kEncountTargetOutOfRange);
  for (const auto& line : SimulateEncounterChecks(reading.request)) PrintLine(line);
  return 0;
}

int RunEggList(const std::vector<std::string>& args) {
  Options o(args, {{"seed", "0"},
                   {"tid", "0"},
                   {"sid", "0"},
                   {"masuda", "no"},
                   {"nature", kAnyChoice},
                   {"gender-max", "255"},
                   {"ability", kAnyChoice},
                   {"shiny-only", "no"}});
  // Here the form takes the index and not the text: 0 is "any", and kNatureNames[n] is n + 1, so
  // the nature at 13 is passed as 14. The ability below follows the same scheme with 0, 1 and 2.
  std::vector<std::string> natures{kAnyChoice};
  natures.insert(natures.end(), kNatureNames.begin(), kNatureNames.end());
  EggListForm form;
  form.nature = OptChoice(o, "nature", natures);
  form.ability = OptChoice(o, "ability", {kAnyChoice, kAbility1, kAbility2});
  form.genderBelow = std::to_string(OptInt(o, "gender-max"));
  form.reroll = OptYesNo(o, "masuda");
  form.shinyOnly = OptYesNo(o, "shiny-only");
  form.sid = std::to_string(OptInt64(o, "sid"));
  form.tid = std::to_string(OptInt64(o, "tid"));
  form.seed = std::to_string(OptInt64(o, "seed"));
  const EggListRequest r = ReadEggListForm(form);
  // The lambda holds r by reference, which is sound because WriteOutput calls it before returning.
  return WriteOutput(kEggListFile, [&](TextSink& sink) { return WriteEggPidList(sink, r); });
}

int RunSecretId(const std::vector<std::string>& args) {
  Options o(args, {{"pid", "0"}, {"tid", "0"}});
  SecretIdForm form;
  form.tid = std::to_string(OptInt(o, "tid"));
  // Read as 64 bits, since a PID can be as high as 4294967295 and a signed 32-bit number ends at
  // 2147483647.
  form.pid = std::to_string(OptInt64(o, "pid"));
  const SecretIdRequest r = ReadSecretIdForm(form);
  const uint32_t lowest = ComputeSecretIdRange(r.tid, r.pid);
  PrintLine(SecretIdMemoLine(lowest));
  // The same number as in the memo line, once more in a fixed "name=value" form.
  PrintLine("ListSID=" + std::to_string(lowest));
  return 0;
}

}  // namespace

// Adds the five tools to the caller's table. The help texts repeat the defaults of the option
// tables by hand, so both have to change together.
void RegisterListToolsCommands(std::vector<Command>& table) {
  table.push_back(
      {"inverse-list",
       "シードの逆算リスト (output/逆算リスト.txt): [--seed 0] [--count 65000] [--time-only yes|no] "
       "[--hour 現在の時 (0xFE 全て, 0xFF 0-23)] [--low-max 0x800] [--force (出力先の空きが足りなくても出力)]",
       RunInverseList});
  table.push_back({"date-seed",
                   "日付シード生成 (ListSeed の値を表示): [--year] [--month] [--day] [--hour] [--minute] [--second] "
                   "(既定は現在の日時) [--addend 0x25A]",
                   RunDateSeed});
  table.push_back(
      {"encounter-check",
       "エンカウント判定で乱数を調節: [--seed 0x0] [--target 0 (0-200000000)] [--value1 0x28] [--value2 0x0A] "
       "[--party 3] [--type 草むら・ダンジョン|なみのり]",
       RunEncounterCheck});
  table.push_back(
      {"egg-list",
       "色違いタマゴのPIDリスト (output/egg.txt): [--seed 0] [--tid 0] [--sid 0] [--masuda yes|no] "
       "[--nature 指定無し|性格] [--gender-max 255] [--ability 指定無し|特性１|特性２] [--shiny-only yes|no]",
       RunEggList});
  table.push_back({"secret-id", "色違いPIDとIDから裏IDを計算: [--pid 0] [--tid 0]", RunSecretId});
}

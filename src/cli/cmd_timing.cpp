// The "time" page's tools: seed to times, calibration, coin flips, Chatot and
// the trainer ID search, printed as tab-separated tables with a header.
#include <iostream>

#include "cli/cli.h"
#include "platform/clock.h"
#include "platform/convert.h"
#include "timing/form.h"
#include "timing/timing.h"

namespace {

// The default year comes from the clock at the time of the run, so the same command without --year
// can print different rows next year.
std::string ThisYear() { return std::to_string(Now().year); }

template <class R>
void PrintTable(const std::vector<TableColumn<R>>& cols, const std::vector<R>& rows) {
  // The header goes out even when there are no rows, so an empty result still names its columns.
  PrintLine(TsvHeader(cols));
  for (const R& r : rows) PrintLine(TsvLine(cols, r));
}

// A note beside the table: standard error keeps standard output a table.
void Note(const std::string& utf8) { std::cerr << utf8 << '\n'; }

int RunSeedToTime(const std::vector<std::string>& args) {
  // The "0" for seed only declares the name, since Options refuses undeclared ones; the Given test
  // below makes the option required.
  Options o(args, {{"seed", "0"}, {"year", ThisYear()}, {"month", ""}, {"day", ""}, {"second", ""}});
  if (!o.Given("seed")) throw UsageError("--seed を指定してください");
  const SeedToTimeRequest r =
      ReadSeedToTime({o.Get("seed"), o.Get("year"), o.Get("month"), o.Get("day"), o.Get("second")});
  const SeedToTimeResult res = SeedToTimes(r);
  PrintTable(TimeColumns(), res.rows);
  if (res.negativeDelay) Note(res.summary);
  return 0;
}

int RunCalibrate(const std::vector<std::string>& args) {
  Options o(args, {{"year", ThisYear()},
                   {"month", "1"},
                   {"day", "1"},
                   {"hour", "0"},
                   {"minute", "0"},
                   {"second", "0"},
                   {"delay", "0"},
                   {"delay-range", "10"},
                   {"second-range", "1"},
                   {"flips", ""},
                   {"hit-seed", ""}});
  CalibrationForm f;
  f.year = o.Get("year");
  f.month = o.Get("month");
  f.day = o.Get("day");
  f.hour = o.Get("hour");
  f.minute = o.Get("minute");
  f.second = o.Get("second");
  f.delay = o.Get("delay");
  f.delayRange = o.Get("delay-range");
  f.secondRange = o.Get("second-range");
  // Refused here because the branches below would let the flips win and drop the seed without a
  // word. With neither option given, the form keeps its own default for hit.
  if (o.Given("flips") && o.Given("hit-seed"))
    throw UsageError("--flips と --hit-seed はどちらか一方だけ指定してください");
  if (o.Given("flips")) {
    f.hit = HitKind::Flips;
    f.flips = o.Get("flips");
  } else if (o.Given("hit-seed")) {
    f.hit = HitKind::Seed;
    f.hitSeed = o.Get("hit-seed");
  }
  // The form carries plain text up to this point; ReadCalibration turns it into numbers before a
  // line is printed.
  const CalibrationResult res = Calibrate(ReadCalibration(f));
  PrintTable(GridColumns(), res.rows);
  for (const auto& m : res.messages) Note(m);
  return 0;
}

// The sequence on one line, as the coin shows it; with --list one flip a line.
int RunCoinFlips(const std::vector<std::string>& args) {
  Options o(args, {{"seed", "0"}, {"list", "no"}});
  if (!o.Given("seed")) throw UsageError("--seed を指定してください");
  const uint32_t seed = StrToU32(o.Get("seed"));
  const uint32_t bits = CoinFlipBits(seed);
  if (!OptYesNo(o, "list")) {
    PrintLine(FlipText(bits));
    return 0;
  }
  PrintLine("回\tコイン");
  // Flip i + 1 sits in bit i, so the shift brings it to the low end, where FlipText takes one
  // flip. For the third line i is 2 and bits >> 2 is read.
  for (int i = 0; i < kFlipCount; ++i) PrintLine(std::to_string(i + 1) + "\t" + FlipText(bits >> i, 1));
  return 0;
}

int RunChatot(const std::vector<std::string>& args) {
  Options o(args, {{"seed", "0"}, {"from", "1"}, {"to", "100"}, {"find", ""}});
  ChatotForm f{o.Get("seed"), o.Get("from"), o.Get("to"), o.Get("find")};
  // The test is whether --find was typed, not whether it has text, so an empty --find "" also goes
  // to the search and its reader.
  if (o.Given("find"))
    PrintTable(ChatotMatchColumns(), FindChatot(ReadChatotFind(f)));
  else
    PrintTable(ChatotColumns(), ChatotFrames(ReadChatot(f)));
  return 0;
}

int RunIdSearch(const std::vector<std::string>& args) {
  Options o(args, {{"year", ThisYear()},
                   {"delay-min", "5000"},
                   {"delay-max", "6000"},
                   {"tid", ""},
                   {"sid", ""},
                   {"shiny-pid", ""}});
  const IdSearchRequest r = ReadIdSearch(
      {o.Get("year"), o.Get("delay-min"), o.Get("delay-max"), o.Get("tid"), o.Get("sid"), o.Get("shiny-pid")});
  // Printed before the search because rows arrive in batches; the request has already been read,
  // so bad values throw before the header.
  PrintLine(TsvHeader(IdColumns()));
  LongRun run("id-search", static_cast<uint64_t>(IdSearchSize(r)));
  RunProgress& control = run.Control();
  // Each batch is printed as it is handed over, so this function never holds the whole result.
  const IdSearchOutcome out = SearchIds(r, control, [](std::vector<IdRow>&& rows) {
    for (const IdRow& row : rows) PrintLine(TsvLine(IdColumns(), row));
  });
  if (out.truncated) Note("一致が多すぎるため最初の " + std::to_string(kMaxIdRows) + " 件だけ表示しました");
  return 0;
}

}  // namespace

// Help lists the commands in this order. Each name also needs a contract of the same name in
// BuildContracts, or main ends the run with "no contract for".
void RegisterTimingCommands(std::vector<Command>& table) {
  table.push_back({"seed-to-time", "シードから日時と待ち時間: --seed S [--year Y] [--month M] [--day D] [--second S]",
                   RunSeedToTime});
  table.push_back({"calibrate",
                   "待ち時間と秒の調整: --year --month --day --hour --minute --second --delay [--delay-range D] "
                   "[--second-range S] [--flips 表裏… | --hit-seed S]",
                   RunCalibrate});
  table.push_back({"coin-flips", "コインの表裏20回を1行で: --seed S [--list (1回ずつ1行に)]", RunCoinFlips});
  table.push_back({"chatot", "ペラップの音程: --seed S --from N --to N [--find \"低 高 中 …\"]", RunChatot});
  table.push_back({"id-search",
                   "トレーナーIDになるシード: --year Y --delay-min N --delay-max N [--tid ID] [--sid 裏ID] "
                   "[--shiny-pid PID]",
                   RunIdSearch});
}

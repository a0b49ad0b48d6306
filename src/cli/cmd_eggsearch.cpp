// The egg search: the dates, times and delays whose boot gives a wanted egg
// PID at an MT advance or wanted egg IVs at an LCG advance, as a tab-separated
// table with a header.
#include <iostream>

#include "cli/cli.h"
#include "core/values.h"
#include "eggsearch/form.h"
#include "platform/clock.h"
#include "platform/convert.h"

namespace {

// Checks the options that depend on each other, then copies the texts over. Numbers and ranges
// stay as text here; ReadBootEggForm parses them later, so this function only guards what the form
// itself can't tell apart.
BootEggForm FormOf(const Options& o) {
  for (const char* required : {"delay-min", "delay-max"})
    if (!o.Given(required)) throw UsageError(std::string("--") + required + " を指定してください");
  BootEggForm f;
  f.part = o.Get("part");
  // Parsed here only to decide whether the parents are needed; the form keeps the text.
  const EggPart part = ReadEggPart(f.part);
  // Given is asked because both parents default to six 31s. The text alone can't show whether the
  // user entered them, and an IV search would quietly run with perfect parents.
  if (part != EggPart::Pid && !(o.Given("parent1") && o.Given("parent2")))
    throw UsageError("--part " + f.part + " には --parent1 と --parent2 (H,A,B,C,D,S) を指定してください");
  // The same applies to the IDs: they default to 0, which is also a value a user may enter.
  if (OptYesNo(o, "shiny") && !(o.Given("tid") && o.Given("sid")))
    throw UsageError("--shiny yes には --tid と --sid を指定してください");
  f.year = o.Get("year");
  f.month = o.Get("month");
  f.day = o.Get("day");
  f.hour = o.Get("hour");
  f.minute = o.Get("minute");
  f.second = o.Get("second");
  f.delayMin = o.Get("delay-min");
  f.delayMax = o.Get("delay-max");
  f.advanceMin = o.Get("advance-min");
  f.advanceMax = o.Get("advance-max");
  f.masuda = OptYesNo(o, "masuda");
  f.species = o.Get("species");
  f.natures = o.Get("nature");
  f.ability = o.Get("ability");
  f.gender = o.Get("gender");
  f.shinyOnly = OptYesNo(o, "shiny");
  f.tid = o.Get("tid");
  f.sid = o.Get("sid");
  f.parent1 = OptIVTexts(o, "parent1");
  f.parent2 = OptIVTexts(o, "parent2");
  f.ivMin = OptIVTexts(o, "iv-min");
  f.ivMax = OptIVTexts(o, "iv-max");
  f.hpType = o.Get("hp-type");
  f.hpPower = o.Get("hp-power");
  return f;
}

int RunEggSearch(const std::vector<std::string>& args) {
  // Each option that FormOf reads has its default here, so a new form field needs an entry in this
  // table too. The delays default to empty because FormOf insists on them.
  Options o(args, {{"part", "pid"},
                   {"year", std::to_string(Now().year)},
                   {"month", ""},
                   {"day", ""},
                   {"hour", ""},
                   {"minute", ""},
                   {"second", ""},
                   {"delay-min", ""},
                   {"delay-max", ""},
                   {"advance-min", "0"},
                   {"advance-max", "50"},
                   {"masuda", "no"},
                   {"species", ""},
                   {"nature", ""},
                   {"ability", ""},
                   {"gender", ""},
                   {"shiny", "no"},
                   {"tid", "0"},
                   {"sid", "0"},
                   {"parent1", "31,31,31,31,31,31"},
                   {"parent2", "31,31,31,31,31,31"},
                   {"iv-min", "0,0,0,0,0,0"},
                   {"iv-max", "31,31,31,31,31,31"},
                   {"hp-type", ""},
                   {"hp-power", "30"}});
  // Parsing comes before the header, so a bad option ends the command with no half-written table.
  // The request isn't const because the progress pointer is added below.
  BootEggRequest r = ReadBootEggForm(FormOf(o));
  // Every check has passed: the table starts here.
  const auto& cols = BootEggColumns(r.part);
  PrintLine(TsvHeader(cols));
  // The request keeps a pointer to this run's control, so run has to stay alive until
  // SearchBootEggs returns.
  LongRun run("egg-search");
  RunProgress& progress = run.Control();
  r.progress = &progress;
  const BootEggOutcome out = SearchBootEggs(r, [&](std::vector<BootEggRow>&& rows) {
    for (const BootEggRow& row : rows) PrintLine(TsvLine(cols, row));
    // Once standard output fails, for example on a closed pipe, the flag asks the search to stop
    // instead of working on for rows nobody can receive.
    if (!std::cout) progress.stop = true;
  });
  // Buffered rows may fail only when they are flushed, so the stream is tested again after the
  // flush and a late failure still gives exit status 1.
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "dprng-cli egg-search: 標準出力に書き込めませんでした\n";
    return 1;
  }
  // A search cut short still counts as success. The note goes to standard error, which keeps
  // standard output a plain table.
  if (out.truncated) std::cerr << BootEggLimitNote(out) << '\n';
  return 0;
}

}  // namespace

void RegisterEggSearchCommands(std::vector<Command>& table) {
  table.push_back({"egg-search",
                   "起動日時と待ち時間からタマゴを探す: --part pid|ivs|both --year Y [--month M[-M]] [--day D[-D]] "
                   "[--hour H[-H]] [--minute M[-M]] [--second S[-S]] --delay-min N --delay-max N [--advance-min N] "
                   "[--advance-max N] [--masuda yes|no] [--species 名前] [--nature 性格,性格…] [--ability 1|2] "
                   "[--gender ♂|♀|-] [--shiny yes|no --tid ID --sid 裏ID] [--parent1 H,A,B,C,D,S --parent2 "
                   "H,A,B,C,D,S] [--iv-min H,A,B,C,D,S] [--iv-max H,A,B,C,D,S] [--hp-type タイプ] [--hp-power N]",
                   RunEggSearch});
}

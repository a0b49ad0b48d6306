// The static page's tools: the fixed encounters of a version, the creature of
// every frame for one of them, the seeds a creature with wanted IVs comes
// from, and the Manaphy egg's PID after hatching.
#include <algorithm>
#include <iostream>
#include <map>

#include "cli/cli.h"
#include "cli/initialseeds.h"
#include "cli/listparts.h"
#include "cli/tsvout.h"
#include "core/ivorder.h"
#include "core/values.h"
#include "fixed/fixed.h"
#include "fixed/form.h"
#include "platform/convert.h"

namespace {

// Joins a command's own options with the ones static-list and static-search share. The map is
// taken by value, so the caller's literal can be extended and returned.
std::map<std::string, std::string> Known(std::map<std::string, std::string> own) {
  static const std::map<std::string, std::string> filter = {{"version", "Pt"},
                                                            {"template", ""},
                                                            {"nature", ""},
                                                            {"ability", ""},
                                                            {"gender", ""},
                                                            {"iv-min", "0,0,0,0,0,0"},
                                                            {"iv-max", "31,31,31,31,31,31"},
                                                            {"iv-set", ""},
                                                            {"hp-type", ""},
                                                            {"hp-power", "30"},
                                                            {"shiny", "no"},
                                                            {"tid", "0"},
                                                            {"sid", "0"},
                                                            {"route-picks", "0"}};
  // insert leaves an existing key alone, so a command's own default wins over the shared one: an
  // own entry of version D would stay D, not become Pt.
  for (const auto& kv : filter) own.insert(kv);
  return own;
}

// The shared default for the template is empty, so it has to be asked for by name. Both commands
// call this before filling their forms, and the message points to the command that lists the
// choices.
void NeedTemplate(const Options& o) {
  if (!o.Given("template")) throw UsageError("--template を指定してください (static-templates の番号か名前)");
}

// Fills the filter part of both the list form and the search form. It reads only options that
// Known supplies, so a filter option added here needs a default there as well.
StaticFilterForm FilterForm(const Options& o) {
  StaticFilterForm f;
  f.natures = o.Get("nature");
  f.ability = o.Get("ability");
  f.gender = o.Get("gender");
  f.ivMin = OptIVTexts(o, "iv-min");
  f.ivMax = OptIVTexts(o, "iv-max");
  f.ivSets = IvSetTexts(o);
  f.hpType = o.Get("hp-type");
  f.hpPower = o.Get("hp-power");
  f.shinyOnly = OptYesNo(o, "shiny");
  f.tid = o.Get("tid");
  f.sid = o.Get("sid");
  return f;
}

// Prints the rows a run hands over as they come; a search its limit cut
// short says on standard error where it stopped.
template <class Request, class Run>
int PrintRun(const char* what, const std::vector<TableColumn<StaticRow>>& cols, Request r, Run run,
             const StaticFilter* searched = nullptr) {
  // The header goes out before the run starts, which is why callers do their parsing and checking
  // first: an error found after this point would follow a printed header.
  PrintLine(TsvHeader(cols));
  LongRun longRun(what);
  // r is this function's own copy, so the pointer to longRun's control never reaches the caller's
  // request, where it would dangle after the return.
  r.progress = &longRun.Control();
  const StaticOutcome out = run(r, [&cols](std::vector<StaticRow>&& rows) {
    for (const StaticRow& row : rows) PrintLine(TsvLine(cols, row));
  });
  // Only the searches pass a filter in searched, and their note is built from the IVs reached and
  // the IVs allowed. A list passes none and gets the plain message in the next branch. Either way
  // the exit status stays 0.
  if (out.truncated && searched)
    std::cerr << RowLimitNote(out.capIvs, searched->ivAllowed) << '\n';
  else if (out.truncated)
    std::cerr << "見つける数の上限に達したので終了しました\n";
  return 0;
}

// Takes only the version, so the shared filter defaults of Known aren't added. Rows are template
// indexes rather than StaticRow values, hence the direct printing instead of PrintRun.
int RunTemplates(const std::vector<std::string>& args) {
  Options o(args, {{"version", "Pt"}});
  const int version = ReadFixedVersion(o.Get("version"));
  const auto& cols = StaticTemplateColumns();
  std::cout << TsvHeader(cols) << '\n';
  for (int i : StaticTemplatesOf(version)) std::cout << TsvLine(cols, i) << '\n';
  return FlushedStatus();
}

// Goes from options to form to request to check, and only then to PrintRun. The form holds mostly
// text, and ReadStaticList turns it into the typed request that ListStatic runs on.
int RunList(const std::vector<std::string>& args) {
  Options o(args, Known({{"lead", "none"},
                         {"sync-nature", "がんばりや"},
                         {"seed", "0"},
                         {"current", "yes"},
                         {"first", "0"},
                         {"count", "1000"}}));
  NeedTemplate(o);
  StaticListForm f;
  f.version = o.Get("version");
  f.templ = o.Get("template");
  f.lead = o.Get("lead");
  f.syncNature = o.Get("sync-nature");
  f.seed = o.Get("seed");
  f.currentSeed = OptYesNo(o, "current");
  f.firstFrame = o.Get("first");
  f.frameCount = o.Get("count");
  f.routePicks = o.Get("route-picks");
  f.filter = FilterForm(o);
  const StaticListRequest r = ReadStaticList(f);
  CheckStaticList(r);  // refused before the header
  return PrintRun("static-list", StaticListColumns(), r, ListStatic);
}

// Follows the same path as RunList but works back from wanted IVs to seeds. --all-initial-seeds
// picks between one row per encounter and one row per initial seed behind it.
int RunSearch(const std::vector<std::string>& args) {
  Options o(args, Known({{"lead", "none"},
                         {"sync-nature", ""},
                         {"low-min", "0x256"},
                         {"low-max", "0x1000"},
                         {"even-only", "yes"},
                         {"walk-limit", "999999"},
                         {"dates", "10"},
                         {"all-initial-seeds", "no"},
                         {"max", "1000"}}));
  NeedTemplate(o);
  StaticSearchForm f;
  f.version = o.Get("version");
  f.templ = o.Get("template");
  // Unlike static-list, which takes one lead, this may be a comma-separated list or all.
  f.leads = o.Get("lead");
  f.syncNature = o.Get("sync-nature");
  f.filter = FilterForm(o);
  f.lowMin = o.Get("low-min");
  f.lowMax = o.Get("low-max");
  f.evenOnly = OptYesNo(o, "even-only");
  f.walkLimit = o.Get("walk-limit");
  f.dateSeeds = o.Get("dates");
  f.routePicks = o.Get("route-picks");
  f.maxRows = o.Get("max");
  // Read before the header is printed, so a wrong yes or no is refused without leaving a table
  // behind.
  const bool everyDate = OptYesNo(o, "all-initial-seeds");
  const StaticSearchRequest r = ReadStaticSearch(f);
  CheckStaticSearch(r);  // refused before the header
  // In the default mode SearchStatic's rows are printed as they are, with the column for other
  // dates kept. The filter is passed along for the note about a search cut short.
  if (!everyDate) return PrintRun("static-search", StaticSearchColumns(), r, SearchStatic, &r.filter);
  // Each encounter once per date-shaped seed behind it, the nearest first.
  static const std::vector<TableColumn<StaticRow>> cols = WithoutColumn(StaticSearchColumns(), kOtherDatesHeader);
  // The column for other dates is left out here, since those dates get rows of their own. PrintRun
  // hands its own copy of the request to the lambda, so req already carries the progress pointer.
  return PrintRun(
      "static-search", cols, r,
      [](const StaticSearchRequest& req, const StaticRowsSink& sink) {
        // The inner sink sits between the search and the printer and widens each batch on its way
        // through. --max counts encounters inside the search, so more lines than that can be
        // printed.
        return SearchStatic(req, [&req, &sink](std::vector<StaticRow>&& rows) {
          // The first lambda says which seed to look behind; the second writes the initial seed
          // found and its frame distance into the row. An encounter with three such seeds gives
          // three rows that differ only in dateSeed and frame.
          sink(OncePerDateSeed(
              rows, req.dates, req.dateSeeds, [](const StaticRow& row) { return row.seed; },
              [](StaticRow& row, const DateSeedHit& h) {
                row.dateSeed = h.seed;
                row.frame = h.frames;
              }));
        });
      },
      &r.filter);
}

// Needs no search and no filter: one PID goes in, one line comes out. The IDs matter because
// HatchManaphy takes them along with the PID, and they stay 0 when not given.
int RunManaphy(const std::vector<std::string>& args) {
  Options o(args, {{"pid", ""}, {"tid", "0"}, {"sid", "0"}});
  if (!o.Given("pid")) throw UsageError("--pid を指定してください (タマゴが届いたときの性格値)");
  const uint32_t pid = ReadSeed(o.Get("pid"), "性格値");
  const uint32_t tid = static_cast<uint32_t>(OptInt(o, "tid"));
  const uint32_t sid = static_cast<uint32_t>(OptInt(o, "sid"));
  const ManaphyHatch h = HatchManaphy(pid, tid, sid);
  // The nature comes from the hatched PID, not the egg's, as the remainder by 25. A hatched PID of
  // 0x1A is 26, which leaves 1 and so names the second nature in the table.
  std::cout << "タマゴの性格値\t孵化後の性格値\t性格\t振り直し\n"
            << HexSeed(pid) << '\t' << HexSeed(h.pid) << '\t' << kNatureNames[h.pid % 25] << '\t' << h.rerolls << '\n';
  return FlushedStatus();
}

}  // namespace

// Each entry ties a command name and its usage text to the function that runs it.
void RegisterFixedCommands(std::vector<Command>& table) {
  // Shared by the usage texts of static-list and static-search. It is written by hand, so it has
  // to be kept in step with the defaults in Known.
  const std::string filters =
      "[--nature 性格[,性格…]] [--ability 1|2] [--gender ♂|♀|-] [--iv-min H,A,B,C,D,S] [--iv-max H,A,B,C,D,S] "
      "[--iv-set H,A,B,C,D,S (各 * か 0-3/31 の形)] [--hp-type タイプ] [--hp-power N] [--shiny yes|no] [--tid ID] "
      "[--sid 裏ID] [--route-picks N]";
  table.push_back({"static-templates", "固定シンボルの一覧: --version D|P|Pt", RunTemplates});
  table.push_back({"static-list",
                   "固定シンボルをフレームごとに: --version D|P|Pt --template 番号|名前 "
                   "[--lead none|sync|charm-m|charm-f] [--sync-nature 性格] --seed S [--current yes|no] [--first N] "
                   "[--count N] " +
                       filters,
                   RunList});
  table.push_back({"static-search",
                   "個体値から固定シンボルのシードを逆算: --version D|P|Pt --template 番号|名前 "
                   "[--lead 特性,特性…|all] [--sync-nature 性格] " +
                       filters +
                       " [--low-min 0x256] [--low-max 0x1000] [--even-only yes|no] [--walk-limit N] "
                       "[--dates N (遭遇ごとに探す初期シードの数)] [--all-initial-seeds yes|no] [--max N (遭遇の数)]",
                   RunSearch});
  table.push_back({"static-manaphy", "マナフィのタマゴの孵化後の性格値: --pid P --tid ID --sid 裏ID", RunManaphy});
}

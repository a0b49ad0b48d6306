// The wild page's tools: the encounter of every frame, and the seeds an
// encounter with wanted IVs comes from, as tab-separated tables with a header.
#include <algorithm>
#include <iostream>
#include <map>

#include "cli/cli.h"
#include "cli/initialseeds.h"
#include "cli/wild_filter_options.h"
#include "core/ivorder.h"
#include "core/values.h"
#include "wild/form.h"
#include "wild/wild.h"

namespace {

// Declares the encounter options that wild-list and wild-search share. EncounterForm reads each of
// them through Options::Get, which throws a logic_error for a name that is missing here.
const std::map<std::string, std::string>& EncounterDefaults() {
  static const std::map<std::string, std::string> d = {{"version", "Pt"},   {"location", ""}, {"kind", "grass"},
                                                       {"time", "morning"}, {"swarm", "no"},  {"radar", "no"},
                                                       {"gba", "none"},     {"daily", ""},    {"feebas-tile", "no"}};
  return d;
}

// The filter options with values for a filter left alone, such as the full IV range 0 to 31. The
// tid and sid of 0 only fill the form; CheckChoices asks for typed ones when --shiny is yes.
const std::map<std::string, std::string>& FilterDefaults() {
  static const std::map<std::string, std::string> d = {{"slots", ""},
                                                       {"species", ""},
                                                       {"nature", ""},
                                                       {"ability", ""},
                                                       {"gender", ""},
                                                       {"iv-min", "0,0,0,0,0,0"},
                                                       {"iv-max", "31,31,31,31,31,31"},
                                                       {"hp-type", ""},
                                                       {"hp-power", "30"},
                                                       {"shiny", "no"},
                                                       {"tid", "0"},
                                                       {"sid", "0"},
                                                       {"bite", "both"}};
  return d;
}

// Map insert leaves a key that is already there, so a subcommand's own default wins over a shared
// one of the same name.
std::map<std::string, std::string> Known(std::map<std::string, std::string> own) {
  for (const auto& kv : EncounterDefaults()) own.insert(kv);
  for (const auto& kv : FilterDefaults()) own.insert(kv);
  return own;
}

// Empty text is not a number here: "bank:" with nothing after it is refused, and an empty location
// is passed on as a name.
bool AllDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Turns what was typed into the text for the form's location. "bank:12" gives "12", bare digits
// are looked up as a route number among the locations of this version and kind, and other text is
// returned unchanged as a name.
std::string WildLocationText(const std::string& text, WildVersion version, EncounterKind kind) {
  if (text.rfind("bank:", 0) == 0) {
    if (!AllDigits(text.substr(5))) throw UsageError("--location: '" + text + "' の bank: の後は番号です");
    return text.substr(5);
  }
  if (!AllDigits(text)) return text;
  std::vector<std::string> names;
  for (int b : LocationBanks(version, kind)) {
    const std::string name = LocationName(b, kind);
    // The character after the typed digits must not be a digit: for "21" a name starting with
    // "210" is passed over, while one with "21" and then a letter counts. The size test is needed
    // because AllDigits is false for empty text, so a name that is just the number would otherwise
    // match.
    if (name.rfind(text, 0) == 0 && name.size() > text.size() && !AllDigits(name.substr(text.size(), 1)))
      names.push_back(name);
  }
  // A single match can stand for the route. Several are refused with their names listed, so the
  // user picks one instead of getting the first.
  if (names.size() == 1) return names[0];
  if (names.empty())
    throw UsageError("--location: " + text +
                     "番の道路はこのバージョン・出現方法にありません (一覧は locations、番号で選ぶときは bank:番号)");
  std::string list;
  for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
  throw UsageError("--location: " + text + "番の道路は複数に分かれています。名前で指定してください (" + list + ")");
}

namespace {

std::string LocationText(const Options& o) {
  const std::string& text = o.Get("location");
  if (text.rfind("bank:", 0) == 0 || !AllDigits(text)) return WildLocationText(text, WildVersion{}, EncounterKind{});
  return WildLocationText(text, ReadVersion(o.Get("version")), ReadKind(o.Get("kind")));
}

WildEncounterForm EncounterForm(const Options& o) {
  // The default for location is empty, so the option is required here, before any other encounter
  // value is read.
  if (!o.Given("location")) throw UsageError("--location を指定してください (場所の名前、道路の番号、bank:番号)");
  WildEncounterForm f;
  f.version = o.Get("version");
  f.location = LocationText(o);
  f.kind = o.Get("kind");
  f.time = o.Get("time");
  f.swarm = OptYesNo(o, "swarm");
  f.radar = OptYesNo(o, "radar");
  f.gba = o.Get("gba");
  f.daily = o.Get("daily");
  f.feebasTile = OptYesNo(o, "feebas-tile");
  return f;
}

// "H,A,B,C,D,S" as six texts in display order.
std::array<std::string, 6> IvTexts(const Options& o, const std::string& name) {
  int32_t storage[6];
  OptIVs(o, name, storage);
  std::array<std::string, 6> t;
  for (size_t d = 0; d < 6; ++d) t[d] = std::to_string(storage[kDisplayToStorage[d]]);
  return t;
}

WildFilterForm FilterForm(const Options& o) {
  WildFilterForm f;
  // Slots and bite are converted here, while most other fields stay text for the form's own
  // reader. The IVs are parsed and written back as text, which catches a bad list early.
  f.slotOn = ReadSlots(o.Get("slots"));
  f.species = o.Get("species");
  f.nature = o.Get("nature");
  f.ability = o.Get("ability");
  f.gender = o.Get("gender");
  f.ivMin = IvTexts(o, "iv-min");
  f.ivMax = IvTexts(o, "iv-max");
  f.hpType = o.Get("hp-type");
  f.hpPower = o.Get("hp-power");
  f.shinyOnly = OptYesNo(o, "shiny");
  f.tid = o.Get("tid");
  f.sid = o.Get("sid");
  f.bite = ReadBite(o.Get("bite"));
  return f;
}

// What the command line refuses beyond the form's rules: settings that would
// silently use a default or give an empty table.
void CheckChoices(const Options& o, const WildFilterForm& f, const EncounterSettings& where) {
  // Both IDs default to 0, so without this test the shiny filter would run against an ID pair that
  // nobody typed.
  if (f.shinyOnly && (!o.Given("tid") || !o.Given("sid")))
    throw UsageError("--shiny yes には --tid と --sid を指定してください");
  // The kind comes from the encounter already read, so this check has to run after the request is
  // built. BiteChoice::Any passes for every kind.
  if (o.Given("bite") && f.bite != BiteChoice::Any && !IsFishing(where.kind))
    throw UsageError("--bite は釣り (--kind old|good|super) でだけ使えます");
}

int64_t IvCombinations(const WildFilter& f) {
  int64_t n = 1;
  // Both bounds count, hence the + 1: 30 to 31 gives 2, and six full ranges give 32^6 =
  // 1073741824. A minimum above its maximum counts as 0 and makes the whole product 0.
  for (size_t k = 0; k < 6; ++k) n *= std::max(0, f.ivMax[k] - f.ivMin[k] + 1);
  return n;
}

void PrintRows(const std::vector<TableColumn<WildRow>>& cols, std::vector<WildRow>&& rows) {
  for (const WildRow& r : rows) PrintLine(TsvLine(cols, r));
}

int RunWildList(const std::vector<std::string>& args) {
  Options o(args, Known({{"lead", "none"},
                         {"sync-nature", "がんばりや"},
                         {"seed", "0"},
                         {"current", "yes"},
                         {"first", "0"},
                         {"count", kWildCountDefault}}));
  const WildEncounterForm where = EncounterForm(o);
  const std::string lead = o.Get("lead");
  // The lead can be typed as "sync" or as its display name, and both need a nature. Without the
  // check the default nature declared above would be used unnoticed.
  if (lead == "sync" || lead == kWildLeadNames[static_cast<size_t>(Lead::Synchronize)]) {
    if (!o.Given("sync-nature")) throw UsageError("--lead sync には --sync-nature を指定してください");
  }
  WildListForm f;
  f.encounter = ReadEncounter(where);
  f.lead = ReadLead(lead);
  f.syncNature = o.Get("sync-nature");
  f.seed = o.Get("seed");
  f.currentSeed = OptYesNo(o, "current");
  f.firstFrame = o.Get("first");
  f.frameCount = o.Get("count");
  f.filter = FilterForm(o);
  const WildListRequest r = ReadWildList(f);
  // Runs before the header, since the header and rows should not start for settings that are
  // refused. It needs r.encounter, which exists only once the form has been read.
  CheckChoices(o, f.filter, r.encounter);
  PrintLine(TsvHeader(WildListColumns()));
  // The frame count is the total that progress is measured against, not the number of rows, which
  // the filter can make much smaller.
  LongRun run("wild-list", static_cast<uint64_t>(r.frameCount));
  RunProgress& control = run.Control();
  const WildOutcome out =
      ListWild(r, control, [](std::vector<WildRow>&& rows) { PrintRows(WildListColumns(), std::move(rows)); });
  if (out.truncated) std::cerr << "一致が多すぎるため最初の " << kMaxWildRows << " 件だけ表示しました\n";
  return 0;
}

int RunWildSearch(const std::vector<std::string>& args) {
  Options o(args, Known({{"lead", "none"},
                         {"sync-nature", ""},
                         {"low-min", "0x256"},
                         {"low-max", "0x1000"},
                         {"even-only", "yes"},
                         {"dates", "10"},
                         {"all-initial-seeds", "no"},
                         {"max", kWildMaxDefault}}));
  WildSearchForm f;
  f.encounter = ReadEncounter(EncounterForm(o));
  // Unlike wild-list, the search takes several leads at once, either as a comma-separated list or
  // "all".
  f.leads = ReadLeads(o.Get("lead"));
  f.syncNature = o.Get("sync-nature");
  f.filter = FilterForm(o);
  f.lowMin = o.Get("low-min");
  f.lowMax = o.Get("low-max");
  f.evenOnly = OptYesNo(o, "even-only");
  f.dateSeeds = o.Get("dates");
  f.maxRows = o.Get("max");
  const bool every = OptYesNo(o, "all-initial-seeds");
  const WildSearchRequest r = ReadWildSearch(f);
  CheckChoices(o, f.filter, r.encounter);
  // With --all-initial-seeds each encounter once per date-shaped seed behind it.
  static const std::vector<TableColumn<WildRow>> everyCols = WithoutColumn(WildSearchColumns(), kWildOtherDatesHeader);
  // The count of other dates is dropped when each date gets its own row. The shortened column list
  // is static, so cols can refer to it while the callback runs.
  const std::vector<TableColumn<WildRow>>& cols = every ? everyCols : WildSearchColumns();
  // The shape repeats the search's own date limits, parity and walk limit, so the seeds listed per
  // encounter obey the same conditions as the search.
  const DateSeedShape shape{r.dateMin, r.dateMax, r.evenOnly, r.walkLimit};
  PrintLine(TsvHeader(cols));
  // Progress is measured in IV combinations, because the search works backwards from the IVs.
  LongRun run("wild-search", static_cast<uint64_t>(IvCombinations(r.filter)));
  RunProgress& control = run.Control();
  const WildOutcome out = SearchWild(r, control, [&](std::vector<WildRow>&& rows) {
    // The batch is expanded just before printing, so more lines can appear than encounters were
    // found: 4 rows with --dates 10 give up to 40 lines. A row without a date seed is still
    // printed once.
    if (every)
      rows = OncePerDateSeed(
          rows, shape, r.dateSeeds, [](const WildRow& row) { return row.seed; },
          [](WildRow& row, const DateSeedHit& h) {
            // The copy takes over the seed and frame count of this hit; its other fields stay
            // those of the encounter.
            row.dateSeed = h.seed;
            row.frame = h.frames;
          });
    PrintRows(cols, std::move(rows));
  });
  if (out.truncated) std::cerr << RowLimitNote(out.capIvs, IvRangeMasks(r.filter.ivMin, r.filter.ivMax)) << "\n";
  return 0;
}

// The locations of a version and kind: name and bank, one a line.
int RunLocations(const std::vector<std::string>& args) {
  Options o(args, {{"version", "Pt"}, {"kind", "grass"}});
  const WildVersion version = ReadVersion(o.Get("version"));
  const EncounterKind kind = ReadKind(o.Get("kind"));
  PrintLine("名前\t番号");
  // The bank is printed with its "bank:" prefix, so the second column can be pasted as a
  // --location value.
  for (int b : LocationBanks(version, kind))
    PrintLine(std::string(LocationName(b, kind)) + "\tbank:" + std::to_string(b));
  return 0;
}

}  // namespace

void RegisterWildCommands(std::vector<Command>& table) {
  // The two shared help texts describe the options declared in EncounterDefaults and
  // FilterDefaults. A new option belongs there, in this text and in the matching contract list in
  // options.cpp.
  const std::string where =
      "--version D|P|Pt --location 名前|道路の番号|bank:番号 [--kind grass|surf|old|good|super] [--time "
      "morning|day|night] "
      "[--swarm yes|no] [--radar yes|no] [--gba none|ruby|sapphire|emerald|firered|leafgreen] [--daily 名前[,名前]] "
      "[--feebas-tile yes|no]";
  const std::string filters =
      "[--slots 0,1,…] [--species 名前] [--nature 性格] [--ability 1|2] [--gender ♂|♀|-] [--iv-min H,A,B,C,D,S] "
      "[--iv-max H,A,B,C,D,S] [--hp-type タイプ] [--hp-power N] [--shiny yes|no --tid ID --sid 裏ID] "
      "[--bite both|yes|no]";
  table.push_back(
      {"locations", "場所の名前と番号の一覧: --version D|P|Pt [--kind grass|surf|old|good|super]", RunLocations});
  table.push_back({"wild-list",
                   "野生の出現をフレームごとに: " + where +
                       " [--lead none|sync|charm-m|charm-f|magnet|static|pressure|compound] [--sync-nature 性格] "
                       "--seed S [--current yes|no] [--first N] [--count N] " +
                       filters,
                   RunWildList});
  table.push_back(
      {"wild-search",
       "個体値から野生の出現のシードを逆算: " + where + " [--lead 特性,特性…|all] [--sync-nature 性格] " + filters +
           " [--low-min 0x256] [--low-max 0x1000] [--even-only yes|no] [--dates N (遭遇ごとに探す初期シードの数)] "
           "[--all-initial-seeds yes|no] [--max N (遭遇の数)]",
       RunWildSearch});
}

// Goes together with WildFilterOptions below: an Options object must be declared with these names
// first, or reading the filter throws a logic_error.
const std::map<std::string, std::string>& WildFilterOptionDefaults() { return FilterDefaults(); }
// Reads the filter alone and does not run CheckChoices.
WildFilterForm WildFilterOptions(const Options& o) { return FilterForm(o); }

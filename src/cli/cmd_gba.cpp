// The GBA tools: wild and fixed encounters of Ruby, Sapphire, Emerald,
// FireRed and LeafGreen frame by frame, their IV searches, and the Ruby/
// Sapphire clock's seed → times.
#include <array>
#include <iostream>
#include <map>
#include <string_view>

#include "cli/cli.h"
#include "cli/listparts.h"
#include "cli/tsvout.h"
#include "cli/wild_filter_options.h"
#include "core/filterwords.h"
#include "core/ivorder.h"
#include "core/values.h"
#include "gba/form.h"
#include "gba/gba.h"
#include "platform/convert.h"

namespace {

using Known = std::map<std::string, std::string>;

// Finds an option's text among the codes or the names and returns its position. Both arrays have
// the same length and order, so either spelling gives the same index. Callers cast that index to
// an enum, so the arrays must follow the enum's order.
template <size_t N>
int Pick(const Options& o, const std::string& name, const std::array<const char*, N>& codes,
         const std::array<const char*, N>& names) {
  const std::string& text = o.Get(name);
  // The comparison is exact, so a different letter case or a stray space doesn't match.
  for (size_t i = 0; i < N; ++i)
    if (text == codes[i] || text == names[i]) return static_cast<int>(i);
  std::string list;
  // The bar is put before each code except the first, giving a list such as R|S|E. Only codes are
  // shown, though names are accepted too.
  for (size_t i = 0; i < N; ++i) list += (i ? "|" : "") + std::string(codes[i]);
  throw UsageError("--" + name + ": '" + text + "' は選択肢にありません (" + list + ")");
}

// A seed of the command line: a number that fits in 32 bits.
uint32_t ReadSeed(const std::string& option, const std::string& text) {
  // Parsed as 64 bits so that the range test below sees the real value. 4294967296 is refused
  // there; a direct 32-bit conversion would wrap it to 0.
  int64_t v = 0;
  if (!TryStrToInt64(text, v)) throw UsageError("--" + option + ": '" + text + "' は有効な整数値ではありません");
  if (v < 0 || v > 0xFFFFFFFFll) throw UsageError("--" + option + ": " + text + " は範囲外です (0 から 0xFFFFFFFF)");
  return static_cast<uint32_t>(v);
}

// The game option defaults to empty, so callers test Given first and a missing game gets its own
// message rather than the list of choices.
GbaGame GameOf(const Options& o) { return static_cast<GbaGame>(Pick(o, "game", kGbaGameCodes, kGbaGameNames)); }

// Builds the option table of a GBA command from its own options and the shared ones. insert keeps
// keys already present, so the command's own defaults win.
Known With(Known own, bool wild) {
  own.insert({"game", ""});
  // Only the wild commands get the place, lead and Synchronize options. The static commands go
  // without, so their code must not read these names.
  if (wild)
    for (const char* k : {"location", "kind", "feebas-tile", "outbreak", "lead", "sync-nature"}) own.insert({k, ""});
  for (const auto& kv : WildFilterOptionDefaults()) own.insert(kv);
  own.insert({"iv-set", ""});
  return own;
}

// The filter options read as the wild page reads them (--bite is refused by
// the contract and stays at its default).
GbaFilter FilterOf(const Options& o) {
  // Parsing is left to the wild filter reader, and its results are copied field by field. A filter
  // field added there has no effect on the GBA tools until it is copied here.
  const WildFilter w = ReadFilter(WildFilterOptions(o));
  GbaFilter g;
  g.slotOn = w.slotOn;
  g.dex = w.dex;
  g.nature = w.nature;
  g.ability = w.ability;
  g.gender = w.gender;
  g.ivMin = w.ivMin;
  g.ivMax = w.ivMax;
  g.hpType = w.hpType;
  g.hpMinPower = w.hpMinPower;
  g.shinyOnly = w.shinyOnly;
  g.tid = w.tid;
  g.sid = w.sid;
  const std::array<std::string, 6> sets = IvSetTexts(o);
  // An empty text or * leaves that stat's set at its default. Sets are typed in display order but
  // stored in storage order: for *,*,*,*,*,31 only d = 5 writes, and it writes to position
  // kDisplayToStorage[5].
  for (size_t d = 0; d < 6; ++d)
    if (!sets[d].empty() && sets[d] != "*") g.ivSets[static_cast<size_t>(kDisplayToStorage[d])] = IvSetOfText(sets[d]);
  return g;
}

// Empty is the default of these options and means no. It is tested first, so OptYesNo isn't handed
// an empty text.
bool YesNoOrEmpty(const Options& o, const std::string& name) { return !o.Get(name).empty() && OptYesNo(o, name); }

// Reads the place of a wild encounter for gba-list and gba-search. The three required options are
// tested first, each with a message that shows what to enter.
GbaEncounter EncounterOf(const Options& o) {
  if (!o.Given("game")) throw UsageError("--game を指定してください (R|S|E|FR|LG)");
  if (!o.Given("location")) throw UsageError("--location を指定してください (場所の名前か MAP_…)");
  if (!o.Given("kind")) throw UsageError("--kind を指定してください (grass|surf|rock|old|good|super)");
  GbaEncounter e;
  e.game = GameOf(o);
  e.kind = static_cast<GbaKind>(Pick(o, "kind", kGbaKindCodes, kGbaKindNames));
  // The lookup is made within one game, so the game has to be read before this. A negative result
  // means the place wasn't found, and it must not get past the test below, since the engine takes
  // header as a valid position.
  e.header = FindGbaHeader(e.game, o.Get("location"));
  if (e.header < 0)
    throw UsageError("--location: '" + o.Get("location") + "' は" + kGbaGameNames[static_cast<size_t>(e.game)] +
                     "の場所の名前でも MAP_… でもありません");
  e.feebasTile = YesNoOrEmpty(o, "feebas-tile");
  e.outbreak = YesNoOrEmpty(o, "outbreak");
  return e;
}

// The static counterpart of the place lookup: the creature is searched within one game, and a
// negative result becomes a usage error that names that game.
int TemplateOf(const Options& o, GbaGame g) {
  if (!o.Given("pokemon")) throw UsageError("--pokemon を指定してください (ポケモンの名前か番号)");
  const int t = FindGbaStatic(g, o.Get("pokemon"));
  if (t < 0)
    throw UsageError("--pokemon: '" + o.Get("pokemon") + "' は" + kGbaGameNames[static_cast<size_t>(g)] +
                     "の固定シンボルにありません");
  return t;
}

// "YYYY-MM-DD HH:MM", read as the page reads it.
ClockTime ReadClock(const Options& o, const std::string& name) {
  // A conversion failure is turned into a usage error that carries the option name, so the user
  // can tell which of the two clock options was wrong.
  try {
    return ReadClockTime(o.Get(name));
  } catch (const ConvertError& e) {
    throw UsageError("--" + name + ": " + e.what());
  }
}

// The initial seeds a search counts frames from: the entered ones, the clock
// seeds of a time range (Ruby/Sapphire), or Emerald's 0.
std::vector<uint32_t> InitialSeedsOf(const Options& o, GbaGame g) {
  // Entered seeds and a clock range are two answers to the same question. Mixing them is refused,
  // so neither one is silently ignored.
  if (o.Given("seeds") && (o.Given("clock-from") || o.Given("clock-to")))
    throw UsageError("--seeds と --clock-from/--clock-to は一緒に指定できません");
  if (o.Given("seeds")) {
    std::vector<uint32_t> seeds;
    for (const std::string& p : SplitCommas(o.Get("seeds"))) seeds.push_back(ReadSeed("seeds", p));
    // With no seed there would be nothing to count frames from, so an empty list is an error
    // rather than a search without results.
    if (seeds.empty()) throw UsageError("--seeds: 初期シードがありません");
    return seeds;
  }
  if (o.Given("clock-from") || o.Given("clock-to")) {
    // Tested before the check for a missing end, so a user of another game learns that the clock
    // options don't apply instead of being asked for the second one.
    if (!IsRubySapphire(g)) throw UsageError("--clock-from/--clock-to はルビー・サファイアの時計の初期シードです");
    if (!o.Given("clock-from") || !o.Given("clock-to"))
      throw UsageError("--clock-from と --clock-to を両方指定してください");
    // Both ends are known to be given here, so neither read meets the empty default.
    return ClockSeedsBetween(ReadClock(o, "clock-from"), ReadClock(o, "clock-to"));
  }
  // Emerald is the one game that can go on without any seed option. The other games end in an
  // error below that names the options they need.
  if (g == GbaGame::Emerald) return {0};
  if (IsRubySapphire(g))
    throw UsageError("--clock-from/--clock-to か --seeds を指定してください (電池切れは --seeds 0x5A0)");
  throw UsageError("--seeds を指定してください (ファイアレッド・リーフグリーンの初期シード)");
}

// Turns the method list into one flag per method. The codes and names are parameters because the
// wild commands say H1, H2, H4 and the static ones 1, 2, 4, while the positions mean the same
// methods.
std::array<bool, kGbaMethodCount> MethodsOf(const Options& o, const std::array<const char*, kGbaMethodCount>& codes,
                                            const std::array<const char*, kGbaMethodCount>& names) {
  std::array<bool, kGbaMethodCount> on{};
  // This counts only when it is the whole text; inside a list it is looked up like any other word.
  // The three values fill the array while kGbaMethodCount is 3: a further method would stay false
  // here and be absent from the message below.
  if (o.Get("method") == "all") return {true, true, true};
  for (const std::string& p : SplitCommas(o.Get("method"))) {
    bool found = false;
    // Setting a flag twice changes nothing, so a repeated method such as H1,H1 is accepted.
    for (size_t i = 0; i < codes.size(); ++i)
      if (p == codes[i] || p == names[i]) on[i] = found = true;
    if (!found)
      throw UsageError("--method: '" + p + "' は選択肢にありません (" + codes[0] + "," + codes[1] + "," + codes[2] +
                       " か all)");
  }
  return on;
}

// Returns the nature's index from 0 to 24, or -1 for no particular nature. The search passes
// anyAllowed as true; the list passes false, because it has to follow one definite nature.
int SyncNatureOf(const Options& o, bool anyAllowed) {
  const std::string& t = o.Get("sync-nature");
  if (t.empty()) {
    if (anyAllowed) return -1;
    throw UsageError("--lead sync には --sync-nature を指定してください");
  }
  for (int n = 0; n < 25; ++n)
    if (t == kNatureNames[static_cast<size_t>(n)]) return n;
  throw UsageError("--sync-nature: '" + t + "' は性格ではありません");
}

// The rows as they come, then the note when the engine stopped at its limit.
int Done(TsvOut<GbaRow>& print, const GbaOutcome& out, const std::string& limitNote) {
  // The note goes to standard error, apart from the table, and the exit status comes from Finish
  // whether or not the run was cut short.
  if (out.truncated) std::cerr << limitNote << "\n";
  return print.Finish();
}

// A search's columns without the count of the other initial seeds.
std::vector<TableColumn<GbaRow>> WithoutCount(const std::vector<TableColumn<GbaRow>>& cols) {
  // Used when each initial seed gets its own line, where a count of the others would say nothing
  // new.
  std::vector<TableColumn<GbaRow>> out;
  for (const auto& c : cols)
    if (std::string_view(c.header) != kGbaOtherInitialsHeader) out.push_back(c);
  return out;
}

// A search's rows, one per encounter with its nearest initial seed, or with
// --all-initial-seeds yes once per initial seed within the frame limit, the
// nearest first; the note of a search its limit cut short names the IVs.
template <class Request, class Search>
int PrintSearch(const char* what, const Options& o, const std::vector<TableColumn<GbaRow>>& cols, Request r,
                Search search) {
  // Read before the table is set up, because it decides which columns the table has.
  const bool every = OptYesNo(o, "all-initial-seeds");
  // Held in a named variable declared before print, so the columns last at least as long as the
  // printer that is given them.
  const std::vector<TableColumn<GbaRow>> everyCols = WithoutCount(cols);
  TsvOut<GbaRow> print(every ? everyCols : cols);
  LongRun run(what);
  r.progress = &run.Control();
  const GbaOutcome out = search(r, [&](std::vector<GbaRow>&& rows) {
    if (every) {
      // Each row becomes one line per initial seed within maxFrame. A row with two such seeds
      // gives two lines that differ only in initialSeed and frame; a row with none would give no
      // line.
      std::vector<GbaRow> lines;
      for (const GbaRow& row : rows) {
        for (const GbaInitialHit& h : InitialSeedsBehind(row.seed, r.initialSeeds, r.maxFrame)) {
          // The row is copied first and the copy is then changed, so the original still serves the
          // next initial seed.
          lines.push_back(row);
          lines.back().initialSeed = h.seed;
          lines.back().frame = h.frame;
        }
      }
      // Replacing the batch lets both modes share the print call below. The search's own row limit
      // isn't affected by the extra lines, as they are made after it hands the rows over.
      rows = std::move(lines);
    }
    print(std::move(rows));
  });
  return Done(print, out, RowLimitNote(out.capIvs, GbaAllowedIvs(r.filter)));
}

// Lists wild encounters frame by frame from one initial seed. All options are read before the
// printer and the run are set up, so a usage error comes before any work starts.
int RunGbaList(const std::vector<std::string>& args) {
  Options o(args, With({{"method", "H1"}, {"seed", ""}, {"first", "0"}, {"count", "1000"}}, true));
  GbaListRequest r;
  r.encounter = EncounterOf(o);
  r.method = static_cast<GbaMethod>(Pick(o, "method", kGbaMethodCodes, kGbaMethodNames));
  // The lead's default is empty, and in that case the request keeps the lead it was created with.
  if (!o.Get("lead").empty()) r.lead = static_cast<GbaLead>(Pick(o, "lead", kGbaLeadCodes, kGbaLeadNames));
  // A nature without Synchronize would have no effect, so it is refused rather than ignored.
  if (o.Given("sync-nature") && r.lead != GbaLead::Synchronize)
    throw UsageError("--sync-nature はシンクロの性格です。--lead sync のときだけ使います");
  // Outside Emerald the engine refuses any lead, before its nature matters.
  r.syncNature = r.lead == GbaLead::Synchronize && r.encounter.game == GbaGame::Emerald ? SyncNatureOf(o, false) : 0;
  if (!o.Given("seed")) throw UsageError("--seed を指定してください (初期シード)");
  r.initialSeed = ReadSeed("seed", o.Get("seed"));
  r.firstFrame = OptInt64(o, "first");
  r.frameCount = OptInt64(o, "count");
  r.filter = FilterOf(o);
  TsvOut<GbaRow> print(GbaListColumns());
  LongRun run("gba-list");
  r.progress = &run.Control();
  // Batches are moved into the printer, which avoids copying the rows.
  const GbaOutcome out = ListGbaWild(r, [&print](std::vector<GbaRow>&& rows) { print(std::move(rows)); });
  return Done(print, out, "一致が多すぎるため最初の " + std::to_string(kMaxGbaRows) + " 件だけ表示しました");
}

// Works back from wanted IVs to seeds and frames. It allows several methods and leads at once,
// where gba-list takes one of each.
int RunGbaSearch(const std::vector<std::string>& args) {
  Options o(args, With({{"method", "H1"},
                        {"seeds", ""},
                        {"clock-from", ""},
                        {"clock-to", ""},
                        {"max-frame", "4294967295"},
                        {"all-initial-seeds", "no"},
                        {"max", "1000"}},
                       true));
  GbaSearchRequest r;
  r.encounter = EncounterOf(o);
  r.methods = MethodsOf(o, kGbaMethodCodes, kGbaMethodNames);
  // Cleared first so that only the leads named below are searched, whatever the request starts
  // with.
  r.leads.fill(false);
  // No --lead means a search without a lead ability, not a search through all of them.
  const std::string leads = o.Get("lead").empty() ? "none" : o.Get("lead");
  // The word all is spelled out as the full list of codes, so it goes through the same lookup as
  // typed entries and picks up any code added later.
  for (const std::string& p :
       leads == "all" ? std::vector<std::string>(kGbaLeadCodes.begin(), kGbaLeadCodes.end()) : SplitCommas(leads)) {
    bool found = false;
    for (size_t i = 0; i < kGbaLeadCodes.size(); ++i)
      if (p == kGbaLeadCodes[i] || p == kGbaLeadNames[i]) r.leads[i] = found = true;
    if (!found) throw UsageError("--lead: '" + p + "' は先頭のポケモンの特性ではありません");
  }
  if (o.Given("sync-nature") && !r.leads[static_cast<size_t>(GbaLead::Synchronize)])
    throw UsageError("--sync-nature はシンクロの性格です。--lead に sync があるときだけ使います");
  // The nature is optional here: left out, it becomes -1, and the Synchronize search isn't tied to
  // one nature.
  r.syncNature = SyncNatureOf(o, true);
  r.filter = FilterOf(o);
  r.initialSeeds = InitialSeedsOf(o, r.encounter.game);
  // Read as 64 bits because the default, 4294967295, is 2^32 - 1 and doesn't fit in a signed
  // 32-bit integer.
  r.maxFrame = OptInt64(o, "max-frame");
  r.maxRows = static_cast<size_t>(OptInt64(o, "max"));
  return PrintSearch("gba-search", o, GbaSearchColumns(), r, SearchGbaWild);
}

// The static form of gba-list: a creature takes the place of location and kind, and there is no
// lead to read.
int RunGbaStaticList(const std::vector<std::string>& args) {
  Options o(args, With({{"pokemon", ""}, {"method", "1"}, {"seed", ""}, {"first", "0"}, {"count", "1000"}}, false));
  if (!o.Given("game")) throw UsageError("--game を指定してください (R|S|E|FR|LG)");
  GbaStaticListRequest r;
  r.templ = TemplateOf(o, GameOf(o));
  // Uses its own codes, 1, 2 and 4, but casts to the same enum as the wild list, so both code
  // tables must keep the same order.
  r.method = static_cast<GbaMethod>(Pick(o, "method", kStaticMethodCodes, kGbaStaticMethodNames));
  if (!o.Given("seed")) throw UsageError("--seed を指定してください (初期シード)");
  r.initialSeed = ReadSeed("seed", o.Get("seed"));
  r.firstFrame = OptInt64(o, "first");
  r.frameCount = OptInt64(o, "count");
  r.filter = FilterOf(o);
  TsvOut<GbaRow> print(GbaStaticListColumns());
  LongRun run("gba-static-list");
  r.progress = &run.Control();
  const GbaOutcome out = ListGbaStatic(r, [&print](std::vector<GbaRow>&& rows) { print(std::move(rows)); });
  return Done(print, out, "一致が多すぎるため最初の " + std::to_string(kMaxGbaRows) + " 件だけ表示しました");
}

// Goes through the same steps as gba-search without place or leads, and shares PrintSearch, so
// --all-initial-seeds and the limit note work alike in both.
int RunGbaStaticSearch(const std::vector<std::string>& args) {
  Options o(args, With({{"pokemon", ""},
                        {"method", "1"},
                        {"seeds", ""},
                        {"clock-from", ""},
                        {"clock-to", ""},
                        {"max-frame", "4294967295"},
                        {"all-initial-seeds", "no"},
                        {"max", "1000"}},
                       false));
  if (!o.Given("game")) throw UsageError("--game を指定してください (R|S|E|FR|LG)");
  // Kept in a variable because two later steps depend on it: finding the creature and choosing the
  // initial seeds.
  const GbaGame g = GameOf(o);
  GbaStaticSearchRequest r;
  r.templ = TemplateOf(o, g);
  r.methods = MethodsOf(o, kStaticMethodCodes, kGbaStaticMethodNames);
  r.filter = FilterOf(o);
  r.initialSeeds = InitialSeedsOf(o, g);
  r.maxFrame = OptInt64(o, "max-frame");
  r.maxRows = static_cast<size_t>(OptInt64(o, "max"));
  return PrintSearch("gba-static-search", o, GbaStaticSearchColumns(), r, SearchGbaStatic);
}

// Turns a seed into the clock times of one year that give it. Seeds wider than 16 bits are first
// traced to a clock seed, and the frame column tells how far away that is.
int RunGbaSeedToTime(const std::vector<std::string>& args) {
  Options o(args, {{"seed", ""}, {"year", "2000"}});
  if (!o.Given("seed")) throw UsageError("--seed を指定してください");
  const uint32_t seed = ReadSeed("seed", o.Get("seed"));
  const int year = OptInt(o, "year");
  // A seed up to 0xFFFF is its own origin at 0 frames: 0x5A0 stays 0x5A0. For a larger one such as
  // 0x12345678 the cut-down value 0x5678 isn't used, as the next line replaces the whole origin.
  ClockOrigin origin{static_cast<uint16_t>(seed), 0};
  if (seed > 0xFFFF) origin = NearestClockSeed(seed);
  const std::vector<ClockTime> times = ClockTimesOfSeed(origin.seed, year);
  PrintLine("日時\t初期シード\tフレーム");
  // Seed and frame count are the same on each line; only the time changes. If no time of the year
  // fits, only the header is printed.
  for (const ClockTime& t : times)
    PrintLine(ClockTimeText(t) + "\t" + HexSeed(origin.seed) + "\t" + std::to_string(origin.frames));
  return FlushedStatus();
}

}  // namespace

// The shared pieces below keep the usage texts of the list and search commands alike. They are
// plain text, so a changed option in With or in a command's own table must be changed here as
// well.
void RegisterGbaCommands(std::vector<Command>& table) {
  const std::string filters =
      "[--slots 0,1,…] [--species 名前] [--nature 性格] [--ability 1|2] [--gender ♂|♀|-] [--iv-min H,A,B,C,D,S] "
      "[--iv-max H,A,B,C,D,S] [--iv-set H,A,B,C,D,S (各 * か 0-3/31 の形)] [--hp-type タイプ] [--hp-power N] [--shiny "
      "yes|no --tid ID --sid 裏ID]";
  const std::string where =
      "--game R|S|E|FR|LG --location 名前|MAP_… --kind grass|surf|rock|old|good|super [--feebas-tile yes|no] "
      "[--outbreak yes|no]";
  const std::string leads = "none|sync|charm-m|charm-f|magnet|static|pressure";
  // Used by the two searches only; the lists take a single --seed instead.
  const std::string initials =
      "[--seeds S,S,…] [--clock-from 'YYYY-MM-DD HH:MM' --clock-to 'YYYY-MM-DD HH:MM'] "
      "[--max-frame N] [--all-initial-seeds yes|no] [--max N (遭遇の数)]";
  table.push_back({"gba-list",
                   "GBA の野生の出現をフレームごとに: " + where + " --method H1|H2|H4 [--lead " + leads +
                       "] [--sync-nature 性格] --seed S [--first N] [--count N] " + filters,
                   RunGbaList});
  table.push_back({"gba-search",
                   "個体値から GBA の野生の出現のシードとフレームを逆算: " + where +
                       " [--method H1,H2,H4|all] [--lead 特性,…|all] [--sync-nature 性格] " + filters + " " + initials,
                   RunGbaSearch});
  table.push_back({"gba-static-list",
                   "GBA の固定シンボルをフレームごとに: --game R|S|E|FR|LG --pokemon 名前|番号 [--method 1|2|4] "
                   "--seed S [--first N] [--count N] " +
                       filters,
                   RunGbaStaticList});
  table.push_back({"gba-static-search",
                   "個体値から GBA の固定シンボルのシードとフレームを逆算: --game R|S|E|FR|LG --pokemon 名前|番号 "
                   "[--method 1,2,4|all] " +
                       filters + " " + initials,
                   RunGbaStaticSearch});
  table.push_back(
      {"gba-seed-to-time", "ルビー・サファイアの初期シードから時計の日時: --seed S [--year 2000]", RunGbaSeedToTime});
}

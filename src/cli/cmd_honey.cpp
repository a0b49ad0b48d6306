// The honey trees and the Poké Radar: slathering, the Munchlax trees, the
// honey battle forward and backward, the radar's patches, a patch's creature
// and the shiny-patch planner, as tab-separated tables with a header.
#include <algorithm>
#include <iostream>
#include <map>

#include "cli/cli.h"
#include "cli/initialseeds.h"
#include "cli/listparts.h"
#include "cli/tsvout.h"
#include "cli/wild_filter_options.h"
#include "core/ivorder.h"
#include "core/species.h"
#include "core/values.h"
#include "honey/form.h"
#include "honey/honey.h"
#include "honey/radar.h"
#include "platform/convert.h"
#include "platform/fieldread.h"
#include "wild/wild.h"
#include "wild/wilddata.h"

namespace {

// LocationSlots casts the index of the chosen word to TimeOfDay, so the order must match that
// enum.
constexpr std::array<const char*, 3> kTimeCodes = {"morning", "day", "night"};
// LocationSlots compares the index with 1, so hard has to stay second.
constexpr std::array<const char*, 2> kShakeCodes = {"soft", "hard"};

// The common run of the commands that print what their list function delivers. The request comes
// by value, so the progress pointer is set on a private copy and the caller's request is
// untouched.
template <class Row, class Request, class Outcome>
int RunTable(const char* what, const std::vector<TableColumn<Row>>& cols, Request r,
             Outcome (*run)(const Request&, const std::function<void(std::vector<Row>&&)>&)) {
  TsvOut<Row> out(cols);
  LongRun longRun(what);
  // The pointer refers to longRun, which therefore must outlive the call to run below.
  r.progress = &longRun.Control();
  const Outcome o = run(r, [&out](std::vector<Row>&& rows) { out(std::move(rows)); });
  // A cut-off result is still a valid table: the note goes to stderr and the status comes from
  // Finish.
  if (o.truncated) std::cerr << "見つける数の上限 " << o.rows << " 件に達したので終了しました\n";
  return out.Finish();
}

// Gives the index of the option's text in the code table. Callers cast it to an enum, so each
// table passed in has to follow the order of its enum.
template <size_t N>
int Choice(const Options& o, const std::string& name, const std::array<const char*, N>& codes) {
  return OptChoice(o, name, std::vector<std::string>(codes.begin(), codes.end()));
}

// Empty text gives -1, meaning no nature was named; otherwise the result is the index in
// kNatureNames. Callers that need a real index raise -1 to 0 themselves.
int Nature(const Options& o, const std::string& name) {
  const std::string& t = o.Get(name);
  if (t.empty()) return -1;
  for (size_t n = 0; n < kNatureNames.size(); ++n)
    if (t == kNatureNames[n]) return static_cast<int>(n);
  throw UsageError("--" + name + ": '" + t + "' は性格ではありません");
}

// Reading through 64 bits lets the upper half of the unsigned range through, such as a seed of
// 0xFF000000, which would not fit a signed 32-bit number.
uint32_t U32(const Options& o, const std::string& name) { return static_cast<uint32_t>(OptInt64(o, name)); }

// The date seeds' window, read (and checked) always; given without
// --walk-back yes it would be passed over.
DateSeedShape Window(const Options& o, bool walkBack) {
  // These options have defaults, so their values cannot show whether the user typed them; Given
  // can. RunHoneySearch passes true for walkBack, which turns this check off.
  for (const char* name : {"low-min", "low-max", "even-only"})
    if (!walkBack && o.Given(name))
      throw UsageError("--" + std::string(name) + " は日時シードまでさかのぼるとき (--walk-back yes) だけ使います");
  DateSeedShape w;
  const LowDigitsWindow low = ReadLowDigits(o.Get("low-min"), o.Get("low-max"));
  w.lowMin = low.min;
  w.lowMax = low.max;
  w.evenOnly = OptYesNo(o, "even-only");
  return w;
}

// Relies on the keys that BattleOptions adds, so the calling command must have built its options
// with it.
HoneyFilter Filter(const Options& o) {
  HoneyFilter f;
  f.nature = Nature(o, "nature");
  int32_t lo[6], hi[6];
  OptIVs(o, "iv-min", lo);
  OptIVs(o, "iv-max", hi);
  // Both arrays are copied index for index, so position k means the same stat in the lower and the
  // upper bound.
  for (size_t k = 0; k < 6; ++k) f.ivMin[k] = lo[k], f.ivMax[k] = hi[k];
  f.shinyOnly = OptYesNo(o, "shiny");
  f.levelMin = OptInt(o, "level-min");
  return f;
}

// Has no frames to walk and no limit, so it prints its few lines directly instead of going through
// RunTable.
int RunMunchlaxTrees(const std::vector<std::string>& args) {
  Options o(args, {{"tid", "0"}, {"sid", "0"}});
  const auto trees = MunchlaxTrees(U32(o, "tid"), U32(o, "sid"));
  PrintLine("順番\t木\t場所\t重複");
  for (size_t i = 0; i < trees.size(); ++i) {
    // Looks for the tree among the ones before it; find returns the end of that range when there
    // is none. For trees 3, 7, 3, 9 only the third line is marked. The first line searches an
    // empty range and stays unmarked.
    const bool twice = std::find(trees.begin(), trees.begin() + static_cast<long>(i), trees[i]) !=
                       trees.begin() + static_cast<long>(i);
    // The order column counts from 1, while the tree number is printed as it is and doubles as the
    // index into kHoneyTrees.
    PrintLine(std::to_string(i + 1) + "\t" + std::to_string(trees[i]) + "\t" + kHoneyTrees[trees[i]].nameJa + "\t" +
              (twice ? "重複" : ""));
  }
  return FlushedStatus();
}

// Adds the options that choose the seed and the stretch of frames. A key already in own keeps its
// value, as insert does not overwrite.
std::map<std::string, std::string> FrameOptions(std::map<std::string, std::string> own) {
  own.insert({{"seed", "0"}, {"first", "0"}, {"count", "1000"}});
  return own;
}

int RunHoneySlather(const std::vector<std::string>& args) {
  Options o(args, FrameOptions({{"version", "Pt"},
                                {"tree", "0"},
                                {"tid", "0"},
                                {"sid", "0"},
                                {"same-tree", "no"},
                                {"groups", ""},
                                {"slots", ""},
                                {"walk-back", "no"},
                                {"low-min", "0x256"},
                                {"low-max", "0x1000"},
                                {"even-only", "yes"}}));
  SlatherRequest r;
  r.version = Choice(o, "version", kHoneyVersionCodes);
  r.tree = ReadHoneyTree(o.Get("tree"));
  r.tid = U32(o, "tid");
  r.sid = U32(o, "sid");
  // The words no and none differ: no leaves the stored state as it starts, while none says this
  // tree was slathered last and records that group. So no is tested before the text is looked up
  // among the group codes.
  if (o.Get("same-tree") != "no") {
    r.stored.lastSlathered = true;
    r.stored.group = static_cast<TreeGroup>(Choice(o, "same-tree", kTreeGroupCodes));
  }
  r.seed = U32(o, "seed");
  r.firstFrame = OptInt64(o, "first");
  r.frameCount = OptInt64(o, "count");
  // Without the option the request keeps its own choice of groups. With it the flags are cleared
  // first, so "rare,munchlax" switches on just those two.
  if (o.Given("groups")) {
    r.groups = {};
    for (const std::string& g : SplitCommas(o.Get("groups"))) {
      const int k =
          static_cast<int>(std::find(kTreeGroupCodes.begin(), kTreeGroupCodes.end(), g) - kTreeGroupCodes.begin());
      // When find matches nothing, the subtraction gives the table's length. The 4 must therefore
      // equal the number of entries in kTreeGroupCodes, and it changes if a group is added.
      if (k == 4) throw UsageError("--groups: '" + g + "' はグループではありません (none, normal, rare, munchlax)");
      r.groups[static_cast<size_t>(k)] = true;
    }
  }
  if (o.Given("slots")) {
    r.slotOn = {};
    for (const std::string& s : SplitCommas(o.Get("slots"))) {
      int64_t v;
      // The parse comes first in the condition, so v is not compared when no number was read.
      // Slots 0 and 5 are both accepted.
      if (!TryStrToInt64(s, v) || v < 0 || v > 5)
        throw UsageError("--slots: '" + s + "' はスロット (0～5) ではありません");
      r.slotOn[static_cast<size_t>(v)] = true;
    }
  }
  r.walkBack = OptYesNo(o, "walk-back");
  // Needs walkBack to be read already, as it decides whether the window options are allowed.
  r.window = Window(o, r.walkBack);
  return RunTable("honey-slather", SlatherColumns(), r, ListSlathering);
}

// The battle settings and filters shared by honey-battle and honey-search. The lead is left to the
// commands, because one takes a single code and the other a list.
std::map<std::string, std::string> BattleOptions(std::map<std::string, std::string> own) {
  own.insert({{"version", "Pt"},
              {"group", "munchlax"},
              {"slot", "0"},
              {"sync-nature", ""},
              {"tid", "0"},
              {"sid", "0"},
              {"nature", ""},
              {"iv-min", "0,0,0,0,0,0"},
              {"iv-max", "31,31,31,31,31,31"},
              {"shiny", "no"},
              {"level-min", "5"}});
  return own;
}

int RunHoneyBattle(const std::vector<std::string>& args) {
  // The two helpers nest: the battle options are added to the command's own lead, then the frame
  // options to both.
  Options o(args, FrameOptions(BattleOptions({{"lead", "none"}})));
  HoneyBattleRequest r;
  r.version = Choice(o, "version", kHoneyVersionCodes);
  r.group = static_cast<TreeGroup>(Choice(o, "group", kTreeGroupCodes));
  r.slot = OptInt(o, "slot");
  r.lead = static_cast<CreatureLead>(Choice(o, "lead", kHoneyLeadCodes));
  // With no nature given, -1 becomes 0, the first nature. RunHoneySearch hands on the -1 instead.
  r.syncNature = std::max(0, Nature(o, "sync-nature"));
  r.tid = U32(o, "tid");
  r.sid = U32(o, "sid");
  r.seed = U32(o, "seed");
  r.firstFrame = OptInt64(o, "first");
  r.frameCount = OptInt64(o, "count");
  r.filter = Filter(o);
  return RunTable("honey-battle", HoneyBattleColumns(), r, ListHoneyBattles);
}

// Goes from the wanted creature back to seeds, so it takes no seed or frame options. It does not
// use RunTable because its rows may be rewritten on the way to the printer and its limit note is
// different.
int RunHoneySearch(const std::vector<std::string>& args) {
  Options o(args, BattleOptions({{"lead", "none"},
                                 {"low-min", "0x256"},
                                 {"low-max", "0x1000"},
                                 {"even-only", "yes"},
                                 {"dates", "10"},
                                 {"all-initial-seeds", "no"},
                                 {"max", "1000"}}));
  HoneySearchRequest r;
  r.version = Choice(o, "version", kHoneyVersionCodes);
  r.group = static_cast<TreeGroup>(Choice(o, "group", kTreeGroupCodes));
  r.slot = OptInt(o, "slot");
  // Starts with no lead chosen; the loop switches on the ones listed.
  r.leads = {};
  for (const std::string& l : SplitCommas(o.Get("lead"))) {
    const size_t k =
        static_cast<size_t>(std::find(kHoneyLeadCodes.begin(), kHoneyLeadCodes.end(), l) - kHoneyLeadCodes.begin());
    // Tested before the unknown-code branch, since all is a word of this command and not a lead
    // code. In a list such as "sync,all" it simply switches on the rest as well.
    if (l == "all")
      r.leads.fill(true);
    else if (k == kHoneyLeadCodes.size())
      throw UsageError("--lead: '" + l + "' は先頭の特性ではありません");
    else
      r.leads[k] = true;
  }
  // Stays -1 when no nature is named, so the search can tell that case from nature 0.
  r.syncNature = Nature(o, "sync-nature");
  r.tid = U32(o, "tid");
  r.sid = U32(o, "sid");
  r.filter = Filter(o);
  // The search works with date seeds throughout, so the window options are in order without a
  // --walk-back.
  r.window = Window(o, true);
  r.dateSeeds = OptInt(o, "dates");
  r.maxRows = static_cast<size_t>(OptInt64(o, "max"));
  const bool every = OptYesNo(o, "all-initial-seeds");
  // With --all-initial-seeds each battle once per date-shaped seed behind it.
  static const std::vector<TableColumn<HoneyBattleRow>> everyCols =
      WithoutColumn(HoneySearchColumns(), kHoneyOtherDatesHeader);
  // The column of other dates is dropped when those dates get rows of their own.
  TsvOut<HoneyBattleRow> out(every ? everyCols : HoneySearchColumns());
  LongRun longRun("honey-search");
  r.progress = &longRun.Control();
  // The search hands over rows in batches. In the expanded form each batch is replaced before
  // printing by one row per date seed, found by walking back from the battle's seed within the
  // window. As this follows the search, --max counts battles and more lines than that may be
  // printed.
  const HoneyOutcome ended = SearchHoneyBattles(r, [&](std::vector<HoneyBattleRow>&& rows) {
    if (every)
      rows = OncePerDateSeed(
          rows, r.window, r.dateSeeds, [](const HoneyBattleRow& row) { return row.b.seed; },
          [](HoneyBattleRow& row, const DateSeedHit& h) {
            // Seed and frame count belong together: both must come from the same hit, or the row
            // would give a frame that does not lead to its battle.
            row.dateSeed = h.seed;
            row.frame = h.frames;
          });
    out(std::move(rows));
  });
  // The note is built from the IV ranges of the filter as well as from the outcome, so it can
  // speak of the IVs that were searched.
  if (ended.truncated) std::cerr << RowLimitNote(ended.capIvs, IvRangeMasks(r.filter.ivMin, r.filter.ivMax)) << '\n';
  return out.Finish();
}

// Lists the patches for a given chain length and grass; RunRadarPlan asks instead for the frames
// with shiny patches.
int RunRadarPatches(const std::vector<std::string>& args) {
  Options o(args, FrameOptions({{"chain", "0"}, {"after", "use"}, {"grass", "1111"}, {"shiny-only", "no"}}));
  RadarListRequest r;
  r.seed = U32(o, "seed");
  r.firstFrame = OptInt64(o, "first");
  r.frameCount = OptInt64(o, "count");
  r.chain = OptInt(o, "chain");
  r.start = static_cast<RadarStart>(Choice(o, "after", kRadarStartCodes));
  r.activeRings = ReadGrassRings(o.Get("grass"));
  r.shinyOnly = OptYesNo(o, "shiny-only");
  return RunTable("radar-patches", RadarListColumns(), r, ListRadarPatches);
}

// The land slots of the location, for a chain's first patch.
void LocationSlots(const Options& o, PatchCreatureSettings& s) {
  EncounterSettings es;
  // Read first, because both location lookups below depend on the version.
  es.version = static_cast<WildVersion>(Choice(o, "version", kVersionCodes));
  es.kind = EncounterKind::Grass;
  // The typed name or number is first turned into the text for this version's grass locations,
  // then into a bank. A negative bank means no such place.
  es.bank = FindLocation(WildLocationText(o.Get("location"), es.version, EncounterKind::Grass), es.version,
                         EncounterKind::Grass);
  if (es.bank < 0) throw UsageError("--location: '" + o.Get("location") + "' は草むらの場所ではありません");
  es.timeOfDay = static_cast<TimeOfDay>(Choice(o, "time", kTimeCodes));
  // A hard shake, index 1, sets the radar flag of the encounter settings.
  es.radar = Choice(o, "shake", kShakeCodes) == 1;
  FirstPatchSlots(es, s);
}

// There are two ways in: a kept chain names its species and level, a first patch draws from the
// slots of a location. The checks keep their options apart; after the branch both share lead, IDs
// and frames.
int RunRadarPatchCreature(const std::vector<std::string>& args) {
  Options o(args, FrameOptions({{"chain-kept", "no"},
                                {"shiny", "no"},
                                {"species", ""},
                                {"level", "1"},
                                {"version", "Pt"},
                                {"location", ""},
                                {"time", "morning"},
                                {"shake", "soft"},
                                {"lead", "none"},
                                {"sync-nature", ""},
                                {"tid", "0"},
                                {"sid", "0"}}));
  PatchCreatureListRequest r;
  // A reference into the request, so what is filled in through s, also by LocationSlots, is what
  // the list function receives.
  PatchCreatureSettings& s = r.settings;
  s.chainKept = OptYesNo(o, "chain-kept");
  s.shiny = OptYesNo(o, "shiny");
  // Each option belongs to one of the two starts; given for the other it
  // would be passed over.
  for (const char* name : {"species", "level"})
    if (!s.chainKept && o.Given(name))
      throw UsageError("--" + std::string(name) +
                       " は --chain-kept yes (連鎖中のポケモン) のときだけ使います。連鎖の最初の草むらは --location "
                       "の場所のスロットから決まります");
  // The version is in neither list of names, because both starts read it.
  for (const char* name : {"location", "time", "shake"})
    if (s.chainKept && o.Given(name))
      throw UsageError(
          "--" + std::string(name) +
          " は連鎖の最初の草むら (--chain-kept no) のときだけ使います。連鎖中は --species のポケモンが出ます");
  if (s.chainKept) {
    const int dex = DexOfName(o.Get("species"));
    // DexOfName gives 0 for a text it does not know, so 0 is refused before it can be used as a
    // species number.
    if (dex == 0) throw UsageError("--species: '" + o.Get("species") + "' はポケモンの名前ではありません");
    s.chain = RadarSpeciesOf(static_cast<WildVersion>(Choice(o, "version", kVersionCodes)), static_cast<uint16_t>(dex),
                             static_cast<uint8_t>(OptInt(o, "level")));
  } else {
    // Location has an empty default, so its absence gets a message of its own instead of failing
    // the lookup in LocationSlots.
    if (!o.Given("location"))
      throw UsageError("--location を指定してください (連鎖の最初の草むらは場所のスロットから)");
    LocationSlots(o, s);
  }
  SetRadarLead(Choice(o, "lead", kRadarLeadCodes), s);
  // The clamp has to come before the cast: -1 turned into an unsigned number would be 4294967295,
  // far outside the natures.
  s.syncNature = static_cast<uint32_t>(std::max(0, Nature(o, "sync-nature")));
  s.tid = U32(o, "tid");
  s.sid = U32(o, "sid");
  r.seed = U32(o, "seed");
  r.firstFrame = OptInt64(o, "first");
  r.frameCount = OptInt64(o, "count");
  return RunTable("radar-patch-creature", PatchCreatureColumns(), r, ListPatchCreatures);
}

// Takes several chain lengths at once, such as 1,20,40, and can walk the hits back to date seeds,
// for which it shares the window options with honey-slather.
int RunRadarPlan(const std::vector<std::string>& args) {
  Options o(args, FrameOptions({{"chains", "1"},
                                {"after", "use"},
                                {"grass", "1111"},
                                {"walk-back", "no"},
                                {"low-min", "0x256"},
                                {"low-max", "0x1000"},
                                {"even-only", "yes"},
                                {"max", "1000"}}));
  RadarPlanRequest r;
  r.seed = U32(o, "seed");
  r.firstFrame = OptInt64(o, "first");
  r.frameCount = OptInt64(o, "count");
  r.chains = ReadChains(o.Get("chains"));
  r.start = static_cast<RadarStart>(Choice(o, "after", kRadarStartCodes));
  r.activeRings = ReadGrassRings(o.Get("grass"));
  r.walkBack = OptYesNo(o, "walk-back");
  // As in RunHoneySlather, walkBack must be set before the window is read.
  r.window = Window(o, r.walkBack);
  r.maxRows = static_cast<size_t>(OptInt64(o, "max"));
  return RunTable("radar-plan", RadarPlanColumns(), r, PlanRadar);
}

}  // namespace

void RegisterHoneyCommands(std::vector<Command>& table) {
  // The shared pieces of help text. The limits and defaults in them are typed by hand, so they
  // need changing together with the option maps above, for example the 0x256 of low-min.
  const std::string frames = "--seed S [--first N] [--count N]";
  const std::string dates = "[--low-min 0x256] [--low-max 0x1000] [--even-only yes|no]";
  const std::string battle =
      "[--version D|P|Pt] [--group normal|rare|munchlax] [--slot 0-5] [--sync-nature 性格] [--tid ID --sid 裏ID] "
      "[--nature 性格] [--iv-min H,A,B,C,D,S] [--iv-max H,A,B,C,D,S] [--shiny yes|no] [--level-min 5-15]";
  table.push_back({"munchlax-trees", "ゴンベの木 (4本、重複あり): --tid ID --sid 裏ID", RunMunchlaxTrees});
  table.push_back({"honey-slather",
                   "甘い蜜を塗ったときの木のグループ・スロット・揺れ: [--version D|P|Pt] --tree 番号|名前 "
                   "[--tid ID --sid 裏ID] [--same-tree no|none|normal|rare|munchlax] " +
                       frames + " [--groups none,normal,rare,munchlax] [--slots 0,1,…] [--walk-back yes|no] " + dates,
                   RunHoneySlather});
  table.push_back({"honey-battle",
                   "甘い香りの木の戦闘をフレームごとに: " + battle +
                       " [--lead none|sync|charm-m|charm-f|pressure|compound] " + frames,
                   RunHoneyBattle});
  table.push_back({"honey-search",
                   "個体値から甘い香りの木の戦闘のシードを逆算: " + battle + " [--lead 特性,特性…|all] " + dates +
                       " [--dates N (戦闘ごとに探す初期シードの数)] [--all-initial-seeds yes|no] [--max N (戦闘の数)]",
                   RunHoneySearch});
  table.push_back({"radar-patches",
                   "ポケトレの揺れる草むら: " + frames +
                       " [--chain N] [--after use|win|capture] [--grass 1111] [--shiny-only yes|no]",
                   RunRadarPatches});
  table.push_back({"radar-patch-creature",
                   "揺れる草むらのポケモン: " + frames +
                       " [--chain-kept yes|no] [--shiny yes|no] [--species 名前 --level N] "
                       "[--version D|P|Pt --location 名前|番号 --time morning|day|night --shake soft|hard] "
                       "[--lead none|sync|charm-m|charm-f|pressure|compound|magnet|static] [--sync-nature 性格] "
                       "[--tid ID --sid 裏ID]",
                   RunRadarPatchCreature});
  table.push_back({"radar-plan",
                   "色違いの草むらが出るフレーム: " + frames +
                       " [--chains 1,20,40] [--after use|win|capture] [--grass 1111] [--walk-back yes|no] " + dates +
                       " [--max N]",
                   RunRadarPlan});
}

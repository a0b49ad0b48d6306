// The GBA eggs and trainer IDs: Ruby/Sapphire, FireRed/LeafGreen and
// Emerald's daycare eggs frame by frame and searched, and the IDs and secret
// IDs of a new game.
#include <iostream>
#include <map>

#include "cli/cli.h"
#include "cli/listparts.h"
#include "cli/tsvout.h"
#include "gbaegg/form.h"
#include "gbaegg/gbaegg.h"
#include "platform/convert.h"

namespace {

using Known = std::map<std::string, std::string>;

// The game words and kGameFamilies are parallel arrays: FamilyOf finds a word here and takes the
// family at the same index. "LG" sits at index 3, which gives FireRedLeafGreen. A word added or
// moved here needs the same change below.
constexpr std::array<const char*, 5> kGameWords = {"R", "S", "FR", "LG", "E"};
constexpr std::array<GbaFamily, 5> kGameFamilies = {GbaFamily::RubySapphire, GbaFamily::RubySapphire,
                                                    GbaFamily::FireRedLeafGreen, GbaFamily::FireRedLeafGreen,
                                                    GbaFamily::Emerald};

// Tries the family codes and names first, then the single games. There is no default, because the
// family decides which other options are accepted and which columns are printed, so each command
// calls this before reading the rest.
GbaFamily FamilyOf(const Options& o) {
  if (!o.Given("game")) throw UsageError("--game を指定してください (RS|FRLG|E、R|S|FR|LG も可)");
  const std::string& t = o.Get("game");
  // The index is cast straight to GbaFamily, so both tables have to follow the order of the enum.
  for (size_t i = 0; i < kGbaFamilyCodes.size(); ++i)
    if (t == kGbaFamilyCodes[i] || t == kGbaFamilyNames[i]) return static_cast<GbaFamily>(i);
  for (size_t i = 0; i < kGameWords.size(); ++i)
    if (t == kGameWords[i]) return kGameFamilies[i];
  throw UsageError("--game: '" + t + "' は選択肢にありません (RS|FRLG|E|R|S|FR|LG)");
}

// The parameter what becomes the bracketed hint in the message, telling the user what kind of
// value is expected.
void Require(const Options& o, const std::string& name, const std::string& what) {
  if (!o.Given(name)) throw UsageError("--" + name + " を指定してください (" + what + ")");
}

// Options that belong to one family only.
void Only(const Options& o, bool allowed, std::initializer_list<const char*> names, const std::string& why) {
  // The condition says when the options are welcome. Otherwise the first one given raises a usage
  // error, so that an option without effect is not passed over in silence.
  if (allowed) return;
  for (const char* n : names)
    if (o.Given(n)) throw UsageError("--" + std::string(n) + " は" + why);
}

// Adds the options common to both egg commands to the command's own. Inserting into a map leaves
// an existing key alone, so a default already in own wins over the one here.
Known EggOptions(Known own) {
  for (const char* k : {"game", "species", "parent1", "parent2", "everstone", "nature", "ability", "gender", "hp-type",
                        "iv-min", "iv-max"})
    own.insert({k, ""});
  own.insert({"compat", "70"});
  own.insert({"tid", "0"});
  own.insert({"sid", "0"});
  own.insert({"shiny", "no"});
  own.insert({"hp-power", "30"});
  // Empty because the defaults of these four live in EmeraldFramesForm; FramesOf copies an option
  // over them when it was given.
  for (const char* k : {"calibration", "redraws", "match-calls", "loop-vblank"}) own.insert({k, ""});
  return own;
}

// Fills the setup both egg commands share. This step checks that the needed options are present
// and fit the family; the values stay text until the whole form goes to ReadGbaEggList or
// ReadGbaEggSearch.
GbaEggSetupForm SetupOf(const Options& o, GbaFamily f) {
  GbaEggSetupForm s;
  s.family = f;
  Require(o, "species", "タマゴのポケモンの名前か番号");
  Require(o, "parent1", "預けた1匹目の個体値 H,A,B,C,D,S");
  Require(o, "parent2", "預けた2匹目の個体値 H,A,B,C,D,S");
  s.compat = o.Get("compat");
  s.species = o.Get("species");
  s.parents = {OptIVTexts(o, "parent1"), OptIVTexts(o, "parent2")};
  Only(o, f == GbaFamily::Emerald, {"everstone"}, "エメラルドだけです (かわらずのいしの遺伝)");
  // One option feeds two fields: its presence says that a stone is held, its text which nature it
  // passes on. Without the option the flag is false and the nature text empty.
  s.everstone = o.Given("everstone");
  s.everstoneNature = o.Get("everstone");
  s.tid = o.Get("tid");
  s.sid = o.Get("sid");
  return s;
}

// Collects the wanted traits as text, apart from the shiny flag, which OptYesNo settles here.
GbaEggFilterForm FilterOf(const Options& o) {
  GbaEggFilterForm f;
  f.natures = o.Get("nature");
  f.ability = o.Get("ability");
  f.gender = o.Get("gender");
  f.shinyOnly = OptYesNo(o, "shiny");
  // The option's default is an empty text, not six numbers, so the bounds are read when given and
  // otherwise keep what GbaEggFilterForm starts with.
  if (o.Given("iv-min")) f.ivMin = OptIVTexts(o, "iv-min");
  if (o.Given("iv-max")) f.ivMax = OptIVTexts(o, "iv-max");
  f.hpType = o.Get("hp-type");
  f.hpPower = o.Get("hp-power");
  return f;
}

// Rejects the Emerald settings for the other families, then overlays the given ones on the form's
// defaults. The option redraws-max is refused here along with the rest but read by RunEggSearch.
EmeraldFramesForm FramesOf(const Options& o, GbaFamily f) {
  Only(o, f == GbaFamily::Emerald, {"calibration", "redraws", "redraws-max", "match-calls", "loop-vblank"},
       "エメラルドだけです (フレームで決まる性格値の上位)");
  EmeraldFramesForm e;
  // Leaves the target alone when the option is absent, which is what keeps the default of the
  // form.
  const auto take = [&o](const char* name, std::string& to) {
    if (o.Given(name)) to = o.Get(name);
  };
  take("calibration", e.calibration);
  take("redraws", e.redraws);
  take("match-calls", e.matchCallDraws);
  take("loop-vblank", e.loopVBlankEvery);
  return e;
}

// Accepts the code or the display name, and casts the index to EggTiming, so both tables must
// follow the enum's order. The option name serves the error message.
EggTiming TimingOf(const std::string& option, const std::string& t) {
  for (size_t i = 0; i < kEggTimingCodes.size(); ++i)
    if (t == kEggTimingCodes[i] || t == kEggTimingNames[i]) return static_cast<EggTiming>(i);
  throw UsageError("--" + option + ": '" + t + "' は選択肢にありません (normal|split|alternate|mixed)");
}

// Ends a command once its rows are out. The note about a cut-off list goes to stderr, apart from
// the rows, and does not alter the exit status, which comes from Finish.
template <class Row>
int Done(TsvOut<Row>& print, const GbaEggOutcome& out, const std::string& limitNote) {
  if (out.truncated) std::cerr << limitNote << "\n";
  return print.Finish();
}

// Options become a form of texts, the form becomes a request, and the request yields batches of
// rows for the printer. The family is settled first because the later steps depend on it.
int RunEggList(const std::vector<std::string>& args) {
  Options o(args, EggOptions({{"held-seed", ""},
                              {"held-first", "0"},
                              {"held-count", "20"},
                              {"pickup-seed", ""},
                              {"pickup-first", "0"},
                              {"pickup-count", "20"},
                              {"timing", "normal"}}));
  const GbaFamily family = FamilyOf(o);
  const bool emerald = family == GbaFamily::Emerald;
  // Emerald starts from seed 0, so a seed is refused there, while the other games must name one
  // for the deposit and one for the pickup.
  Only(o, !emerald, {"held-seed", "pickup-seed"},
       "ルビー・サファイア・ファイアレッド・リーフグリーンだけです (エメラルドの初期シードは 0)");
  GbaEggListForm f;
  f.setup = SetupOf(o, family);
  if (!emerald) {
    Require(o, "held-seed", "預けたときの初期シード、または時計の日時");
    Require(o, "pickup-seed", "受け取るときの初期シード、または時計の日時");
    f.heldSeed = o.Get("held-seed");
    f.pickupSeed = o.Get("pickup-seed");
  }
  f.heldFirst = o.Get("held-first");
  f.heldCount = o.Get("held-count");
  f.pickupFirst = o.Get("pickup-first");
  f.pickupCount = o.Get("pickup-count");
  f.frames = FramesOf(o, family);
  f.timing = TimingOf("timing", o.Get("timing"));
  f.filter = FilterOf(o);
  // The form is read before the printer is built, so an exception from here leaves no table begun.
  GbaEggListRequest r = ReadGbaEggList(f);
  TsvOut<GbaEggRow> print(GbaEggColumns(family));
  LongRun run("gba-egg-list");
  // The request now points into run, so run has to stay alive until the listing returns.
  r.progress = &run.Control();
  const GbaEggOutcome out = ListGbaEggs(r, [&print](std::vector<GbaEggRow>&& rows) { print(std::move(rows)); });
  return Done(print, out, "一致が多すぎるため最初の " + std::to_string(kMaxGbaEggRows) + " 件だけ表示しました");
}

// Takes the same path as RunEggList, but with ranges of advances, lists of seeds and a set of
// timings in place of single values.
int RunEggSearch(const std::vector<std::string>& args) {
  Options o(args, EggOptions({{"held-seeds", ""},
                              {"held-min", "0"},
                              {"held-max", "1000"},
                              {"pickup-seeds", ""},
                              {"pickup-min", "0"},
                              {"pickup-max", "1000"},
                              {"redraws-max", ""},
                              {"timing", "normal"},
                              {"max", "1000"}}));
  const GbaFamily family = FamilyOf(o);
  const bool emerald = family == GbaFamily::Emerald;
  Only(o, !emerald, {"held-seeds", "pickup-seeds"},
       "ルビー・サファイア・ファイアレッド・リーフグリーンだけです (エメラルドの初期シードは 0)");
  GbaEggSearchForm f;
  f.setup = SetupOf(o, family);
  if (!emerald) {
    Require(o, "held-seeds", "預けたときの初期シード、時計の日時か日時の範囲をカンマ区切りで");
    Require(o, "pickup-seeds", "受け取るときの初期シード、時計の日時か日時の範囲をカンマ区切りで");
    f.heldSeeds = o.Get("held-seeds");
    f.pickupSeeds = o.Get("pickup-seeds");
  }
  f.heldMin = o.Get("held-min");
  f.heldMax = o.Get("held-max");
  f.pickupMin = o.Get("pickup-min");
  f.pickupMax = o.Get("pickup-max");
  f.frames = FramesOf(o, family);
  // Needs FramesOf to have run. With --redraws 3 alone the upper end is 3 as well; with neither
  // option it takes the form's own redraws text.
  f.redrawsMax = o.Given("redraws-max") ? o.Get("redraws-max") : f.frames.redraws;
  // Clears whatever the form starts with, so that the timings named below are the ones switched
  // on.
  f.timings.fill(false);
  const std::string timings = o.Get("timing");
  // The word all stands for the four codes; other text is split at commas. A timing named twice
  // sets the same flag twice and does no harm.
  for (const std::string& t :
       timings == "all" ? std::vector<std::string>{"normal", "split", "alternate", "mixed"} : SplitCommas(timings)) {
    const EggTiming timing = TimingOf("timing", t);
    // Mixed is an error for Emerald when the user names it, but all is accepted there too, hence
    // the test against the whole text and not just this entry.
    if (emerald && timing == EggTiming::Mixed && timings != "all")
      throw UsageError("--timing: mixed はエメラルドにはありません");
    f.timings[static_cast<size_t>(timing)] = true;
  }
  f.filter = FilterOf(o);
  f.maxRows = o.Get("max");
  GbaEggSearchRequest r = ReadGbaEggSearch(f);
  TsvOut<GbaEggRow> print(GbaEggColumns(family));
  LongRun run("gba-egg-search");
  r.progress = &run.Control();
  const GbaEggOutcome out = SearchGbaEggs(r, [&print](std::vector<GbaEggRow>&& rows) { print(std::move(rows)); });
  // The limit is taken from the request, so the note shows the number as it was read.
  return Done(print, out, "--max " + std::to_string(r.maxRows) + " 件に達したので終了しました");
}

int RunIdList(const std::vector<std::string>& args) {
  Options o(args, {{"game", ""}, {"seed", ""}, {"first", "0"}, {"count", "1000"}});
  GbaIdListForm f;
  f.family = FamilyOf(o);
  // The same option carries two meanings: for Ruby and Sapphire a seed or a clock time, for the
  // other games the ID itself. The hint follows the family.
  Require(o, "seed",
          f.family == GbaFamily::RubySapphire ? "初期シードか時計の日時" : "ID (名前入力を閉じたときのタイマー)");
  f.seed = o.Get("seed");
  f.first = o.Get("first");
  f.count = o.Get("count");
  GbaIdListRequest r = ReadGbaIdList(f);
  TsvOut<GbaIdRow> print(GbaIdColumns(f.family));
  const GbaIdOutcome out = ListGbaIds(r, [&print](std::vector<GbaIdRow>&& rows) { print(std::move(rows)); });
  return Done(print, out, "一致が多すぎるため最初の " + std::to_string(kMaxGbaEggRows) + " 件だけ表示しました");
}

// Works from wanted IDs back to seeds and advances, the reverse of RunIdList.
int RunIdSearch(const std::vector<std::string>& args) {
  Options o(args, {{"game", ""},
                   {"seeds", ""},
                   {"tid", ""},
                   {"sid", ""},
                   {"shiny-pid", ""},
                   {"advance-min", "0"},
                   {"advance-max", "1000"},
                   {"max", "1000"}});
  GbaIdSearchForm f;
  f.family = FamilyOf(o);
  // In the other games the initial seed is the ID itself, so a list of seeds has no place beside
  // --tid.
  Only(o, f.family == GbaFamily::RubySapphire, {"seeds"},
       "ルビー・サファイアだけです (ファイアレッド・リーフグリーン・エメラルドの初期シードは ID そのもの)");
  // One target is enough, for example --shiny-pid alone; with none there would be nothing to look
  // for.
  if (!o.Given("tid") && !o.Given("sid") && !o.Given("shiny-pid"))
    throw UsageError("--tid、--sid、--shiny-pid の少なくとも一つを指定してください");
  // May be empty, which the help describes as searching all seeds.
  f.seeds = o.Get("seeds");
  f.tid = o.Get("tid");
  f.sid = o.Get("sid");
  f.shinyPid = o.Get("shiny-pid");
  f.advanceMin = o.Get("advance-min");
  f.advanceMax = o.Get("advance-max");
  f.maxRows = o.Get("max");
  GbaIdSearchRequest r = ReadGbaIdSearch(f);
  TsvOut<GbaIdRow> print(GbaIdColumns(f.family));
  LongRun run("gba-id-search");
  r.progress = &run.Control();
  const GbaIdOutcome out = SearchGbaIds(r, [&print](std::vector<GbaIdRow>&& rows) { print(std::move(rows)); });
  return Done(print, out, "--max " + std::to_string(r.maxRows) + " 件に達したので終了しました");
}

}  // namespace

void RegisterGbaEggCommands(std::vector<Command>& table) {
  // These three pieces are shared by the help of both egg commands. They are plain text, so a
  // change to EggOptions has to be repeated here by hand.
  const std::string setup =
      "--game RS|FRLG|E --species 名前|番号 --parent1 H,A,B,C,D,S --parent2 H,A,B,C,D,S [--compat 20|50|70] "
      "[--tid ID --sid 裏ID] [--everstone 性格 (エメラルド: メスかメタモンに持たせたとき)]";
  const std::string frames = "[--calibration 18] [--redraws N] [--match-calls N] [--loop-vblank N] (エメラルド)";
  const std::string filter =
      "[--nature 性格,…] [--ability 1|2] [--gender ♂|♀|-] [--shiny yes|no] [--iv-min H,A,B,C,D,S] "
      "[--iv-max H,A,B,C,D,S] [--hp-type タイプ] [--hp-power N]";
  table.push_back({"gba-egg-list",
                   "GBA の育て屋のタマゴを預け後・受け取りの消費ごとに: " + setup +
                       " [--held-seed S|'YYYY-MM-DD HH:MM' --pickup-seed S|日時] [--held-first N] [--held-count N] "
                       "[--pickup-first N] [--pickup-count N] [--timing normal|split|alternate|mixed] " +
                       frames + " " + filter,
                   RunEggList});
  table.push_back({"gba-egg-search",
                   "欲しいタマゴの預け後・受け取りの消費を検索: " + setup +
                       " [--held-seeds S,日時,日時~日時,… --pickup-seeds …] [--held-min N] [--held-max N] "
                       "[--pickup-min N] [--pickup-max N] [--timing normal,split,…|all] [--redraws-max N] " +
                       frames + " " + filter + " [--max N]",
                   RunEggSearch});
  table.push_back({"gba-id-list",
                   "GBA の新しいゲームの ID と裏ID を消費ごとに: --game RS|FRLG|E --seed S|'YYYY-MM-DD HH:MM' "
                   "(ファイアレッド・リーフグリーン・エメラルドは ID) [--first N] [--count N]",
                   RunIdList});
  table.push_back({"gba-id-search",
                   "欲しい ID・裏ID の初期シード (タイマー値) と消費を検索: --game RS|FRLG|E [--tid ID] [--sid 裏ID] "
                   "[--shiny-pid 性格値] [--seeds S,日時,日時~日時,… (ルビー・サファイア、省略で全シード)] "
                   "[--advance-min N] [--advance-max N] [--max N]",
                   RunIdSearch});
}

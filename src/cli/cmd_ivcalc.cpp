// The IV calculator and the identification from IV sets: stats as the game
// shows them to the IVs each stat may have, and those sets to the seeds.
#include <iostream>
#include <sstream>

#include "cli/cli.h"
#include "cli/tsvout.h"
#include "core/species.h"
#include "core/values.h"
#include "ivcalc/ivcalc.h"
#include "platform/convert.h"

namespace {

// Every value of an option that may be given more than once, in order.
std::vector<std::string> AllValues(const std::vector<std::string>& args, const std::string& name) {
  // Works on the raw arguments, as an option may come back several times and each value counts.
  // Both spellings are taken: "--stats X" and "--stats=X". A name that matches nothing gives an
  // empty list.
  std::vector<std::string> values;
  const std::string bare = "--" + name, withValue = bare + "=";
  // A bare "--" ends the options, so what follows it is not searched.
  for (size_t i = 0; i < args.size() && args[i] != "--"; ++i) {
    // The extra ++i steps onto the value and so consumes it. The size test keeps a bare name at
    // the very end from reading past the arguments.
    if (args[i] == bare && i + 1 < args.size()) values.push_back(args[++i]);
    if (args[i].rfind(withValue, 0) == 0) values.push_back(args[i].substr(withValue.size()));
  }
  return values;
}

// "H,A,B,C,D,S" in display order into the games' order, each in lo..hi.
void ReadSix(const std::string& option, const std::string& text, int lo, int hi, int out[6]) {
  // getline gives no empty last part: "1,2,3,4,5,6," would come out as six parts and pass. The
  // test on the last character adds the empty seventh, so the count check refuses it.
  std::vector<std::string> parts;
  std::stringstream ss(text);
  for (std::string p; std::getline(ss, p, ',');) parts.push_back(p);
  if (!text.empty() && text.back() == ',') parts.push_back("");
  if (parts.size() != 6) throw UsageError("--" + option + ": H,A,B,C,D,S の6つをカンマ区切りで指定してください");
  for (int d = 0; d < 6; ++d) {
    int32_t v;
    if (!TryStrToInt(parts[d], v))
      throw UsageError("--" + option + ": '" + parts[d] + "' は有効な整数値ではありません");
    // Both bounds are inclusive: with 1 and 999, 999 passes and 1000 is refused.
    if (v < lo || v > hi) {
      throw UsageError("--" + option + ": " + parts[d] + " は範囲外です (" + std::to_string(lo) + " から " +
                       std::to_string(hi) + ")");
    }
    // The index d counts the typed order, the array is laid out in storage order. Writing out[d]
    // would give values to the wrong stats without an error.
    out[kDisplayToStorage[d]] = v;
  }
}

// "L:H,A,B,C,D,S" or "H,A,B,C,D,S" at --level.
StatLine ReadStatLine(const Options& o, const std::string& text) {
  StatLine line;
  std::string stats = text;
  // The first colon parts the level from the stats: "50:100,90,80,70,60,50" gives level 50 and six
  // stats. A level given this way wins over --level for its own line.
  const size_t colon = text.find(':');
  if (colon != std::string::npos) {
    const std::string level = text.substr(0, colon);
    if (!TryStrToInt(level, line.level) || line.level < 1 || line.level > 100)
      throw UsageError("--stats: レベル '" + level + "' は 1 から 100 の整数ではありません");
    stats = text.substr(colon + 1);
  } else {
    // --level is needed just for lines without a prefix, so a call in which each line carries its
    // level may leave it out.
    if (!o.Given("level")) throw UsageError("--stats " + text + ": レベルがありません (--level か L:H,A,B,C,D,S)");
    line.level = OptInt(o, "level");
  }
  ReadSix("stats", stats, 1, 999, line.stats);
  return line;
}

// Accepts the name in kNatureNames or the English one, matched exactly, and returns the index 0 to
// 24 that both tables share.
int NatureOf(const Options& o) {
  const std::string& text = o.Get("nature");
  for (int n = 0; n < 25; ++n)
    if (text == kNatureNames[n] || text == kNatureFacts[n].nameEn) return n;
  throw UsageError("--nature: '" + text + "' は性格にありません");
}

// DexOfName answers 0 for an unknown name, so 0 never leaves this function as a species.
int SpeciesOf(const Options& o) {
  const int dex = DexOfName(o.Get("species"));
  if (dex == 0) throw UsageError("--species: '" + o.Get("species") + "' は種族名にありません");
  return dex;
}

// Form 0 is accepted without a lookup. Another number must have a row in kFormStats for this same
// species, so a form known for one species is refused for the next.
int FormOf(const Options& o, int dex) {
  const int form = OptInt(o, "form");
  if (form == 0) return 0;
  for (const FormStats& f : kFormStats)
    if (f.dex == dex && f.form == form) return form;
  throw UsageError("--form: " + o.Get("form") + " はこの種族の能力の違うフォルムではありません");
}

// The Hidden Power and characteristic options both subcommands take.
void ReadNarrowing(const Options& o, std::optional<int>& characteristic, std::optional<int>& type,
                   std::optional<int>& power) {
  // An option that is not given leaves its optional as it was, so the caller's request says "not
  // narrowed" by an empty value and not by a special number.
  if (o.Given("characteristic")) {
    characteristic = CharacteristicOfText(o.Get("characteristic"));
    if (!characteristic) throw UsageError("--characteristic: '" + o.Get("characteristic") + "' は個性にありません");
  }
  if (o.Given("hp-type")) {
    // The type is stored as its index in kHiddenPowerTypeNames, not as text.
    type =
        OptChoice(o, "hp-type", std::vector<std::string>(kHiddenPowerTypeNames.begin(), kHiddenPowerTypeNames.end()));
  }
  if (o.Given("hp-power")) power = OptInt(o, "hp-power");
}

// The order matters: the form is checked against the species, and the EV sets are counted against
// the stat lines, so species and stats are read first.
IvCalcRequest ReadIvCalc(const Options& o, const std::vector<std::string>& args) {
  // These three have an empty text as default in RunIvCalc, so their absence has to be caught
  // here, before the text is looked up.
  for (const char* required : {"species", "nature", "stats"})
    if (!o.Given(required)) throw UsageError(std::string("--") + required + " を指定してください");
  IvCalcRequest rq;
  rq.dex = SpeciesOf(o);
  rq.form = FormOf(o, rq.dex);
  rq.nature = NatureOf(o);
  for (const std::string& text : AllValues(args, "stats")) rq.lines.push_back(ReadStatLine(o, text));
  const std::vector<std::string> evs = AllValues(args, "evs");
  // Three --stats lines go with no, one or three --evs; two are refused, as it would be unclear
  // which line they belong to. The check also keeps the index into rq.lines below within range.
  if (!evs.empty() && evs.size() != 1 && evs.size() != rq.lines.size())
    throw UsageError("--evs: 1つか、--stats と同じ数だけ指定してください");
  for (size_t i = 0; i < evs.size(); ++i) ReadSix("evs", evs[i], 0, 255, rq.lines[i].evs);
  // A single EV set was read into the first line above; here it is spread to the others.
  if (evs.size() == 1)
    for (StatLine& line : rq.lines) std::copy(rq.lines[0].evs, rq.lines[0].evs + 6, line.evs);
  ReadNarrowing(o, rq.characteristic, rq.hiddenPowerType, rq.hiddenPowerPower);
  return rq;
}

int RunIvCalc(const std::vector<std::string>& args) {
  Options o(args, {{"species", ""},
                   {"form", "0"},
                   {"level", ""},
                   {"nature", ""},
                   {"stats", ""},
                   {"evs", ""},
                   {"characteristic", ""},
                   {"hp-type", ""},
                   {"hp-power", ""}});
  const IvCalcResult r = CalculateIVs(ReadIvCalc(o, args));
  // The calculation reports bad input as a code in its result. Turning it into a UsageError gives
  // it the same path as a bad option.
  if (r.error) throw UsageError(IvCalcErrorText(*r.error));
  PrintLine("能力\t個体値\t絞り込み後");
  std::string sets;
  // The results lie in storage order and are printed in display order, one row per stat: first the
  // IVs that fit the stats, then those left after narrowing. The narrowed sets are also joined by
  // commas for the last line.
  for (int d = 0; d < 6; ++d) {
    const int s = kDisplayToStorage[d];
    PrintLine(std::string(kStatLabels[d]) + "\t" + IvSetText(r.fits[s]) + "\t" + IvSetText(r.narrowed.sets[s]));
    if (d) sets += ',';
    sets += IvSetText(r.narrowed.sets[s]);
  }
  PrintLine("組み合わせ\t" + std::to_string(r.combinations));
  PrintLine("iv-sets\t" + sets);
  return FlushedStatus();
}

// --ivs is a known option of this command just so that the clash with --iv-sets gets a message of
// its own.
IdentifyRangesRequest ReadIdentifyRanges(const Options& o) {
  if (o.Given("ivs")) throw UsageError("--ivs と --iv-sets は一緒に指定できません");
  IdentifyRangesRequest rq;
  // ReadIvSets returns a message when the text is bad and nothing when it has filled the sets.
  if (const auto message = ReadIvSets(o.Get("iv-sets"), rq.ivs.sets)) throw UsageError("--iv-sets: " + *message);
  if (o.Given("nature")) rq.nature = NatureOf(o);
  if (o.Given("method")) {
    const std::vector<std::string> methods(std::begin(kListMethodItems), std::end(kListMethodItems));
    // The position in kListMethodItems is cast to ListPattern, so the two must keep the same
    // order. Without --method the request keeps its own default patterns.
    rq.patterns = {static_cast<ListPattern>(OptChoice(o, "method", methods))};
  }
  // The species serves only for its gender ratio here.
  if (o.Given("species")) rq.genderRatio = kSpeciesFacts[SpeciesOf(o)].genderRatio;
  rq.tid = static_cast<uint16_t>(OptInt(o, "tid"));
  rq.sid = static_cast<uint16_t>(OptInt(o, "sid"));
  rq.limit = static_cast<size_t>(OptInt(o, "limit"));
  ReadNarrowing(o, rq.ivs.characteristic, rq.ivs.hiddenPowerType, rq.ivs.hiddenPowerPower);
  return rq;
}

}  // namespace

// Streams its rows: the search hands over batches through rq.sink, and each is printed as it
// arrives, not gathered first. The options are read before the header, so a usage error leaves
// standard output empty.
int RunIdentifyRanges(const std::vector<std::string>& args) {
  Options o(args, {{"iv-sets", ""},
                   {"ivs", ""},
                   {"nature", ""},
                   {"method", ""},
                   {"species", ""},
                   {"tid", "0"},
                   {"sid", "0"},
                   {"characteristic", ""},
                   {"hp-type", ""},
                   {"hp-power", ""},
                   {"limit", "10000"}});
  IdentifyRangesRequest rq = ReadIdentifyRanges(o);
  const auto& cols = IdentifyRangesColumns();
  PrintLine(TsvHeader(cols));
  LongRun run("identify");
  // The request keeps a pointer into run, so run must live until IdentifyFromRanges has returned.
  rq.progress = &run.Control();
  rq.sink = [&cols](std::vector<IdentifyRangesRow>&& batch) {
    for (const IdentifyRangesRow& row : batch) PrintLine(TsvLine(cols, row));
  };
  const IdentifyRangesResult r = IdentifyFromRanges(rq);
  // The notice goes to standard error, which keeps standard output pure TSV.
  if (r.limitReached) std::cerr << "--limit " << r.found << " 件に達したので終了しました\n";
  return FlushedStatus();
}

bool GivesOption(const std::vector<std::string>& args, const std::string& name) {
  for (const std::string& a : args) {
    if (a == "--") break;
    // The "=" belongs to the prefix: for the name "ivs", "--ivs=1" matches and "--ivs-x" does not.
    // A bare name counts even when no value follows.
    if (a == "--" + name || a.rfind("--" + name + "=", 0) == 0) return true;
  }
  return false;
}

void RegisterIvCalcCommands(std::vector<Command>& table) {
  table.push_back({"iv-calc",
                   "能力値から個体値を計算: --species 名前 [--form N] --nature 性格 [--level L] "
                   "--stats [L:]H,A,B,C,D,S [--stats …] [--evs H,A,B,C,D,S …] [--characteristic 個性] "
                   "[--hp-type タイプ] [--hp-power N]",
                   RunIvCalc});
}

/*
 * Checks command lines and turns option texts into typed values, in two passes. ApplyContract
 * first tests the words against the subcommand's rules for unknown, repeated, missing or
 * out-of-range values, and hands them on with bare flags spelled out as "=yes". The subcommand
 * then builds an Options object over its own defaults, and the Opt helpers convert each text when
 * it is read. An option therefore needs both a rule in BuildContracts and a declared default. Bad
 * input is thrown as UsageError, while reading an undeclared name is a logic_error.
 */
#include <iostream>
#include <set>
#include <sstream>

#include "cli/cli.h"
#include "core/values.h"
#include "platform/convert.h"
#include "timing/timing.h"

namespace {

using K = OptionRule::Kind;

// The two zeros are not limits: ApplyContract looks at min and max only for numbers and IVs. A
// text option gets no value check here, so the subcommand has to test it.
OptionRule Text(const char* name) { return {name, K::kText, 0, 0}; }
// Both bounds are inclusive, and the value must parse as a 64-bit integer. Each number is tested
// by itself, so a minimum above its maximum passes this stage.
OptionRule Number(const char* name, int64_t min, int64_t max) { return {name, K::kNumber, min, max}; }
// Typed without a value, as in "--force". ApplyContract rewrites it to "--force=yes", which
// OptYesNo can then read like any other yes/no option.
OptionRule Flag(const char* name) { return {name, K::kFlag, 0, 0}; }
// Six IVs of a creature, or the bounds of an IV filter.
OptionRule IVs(const char* name) { return {name, K::kIVs, 0, 31}; }
OptionRule GenderBound(const char* name) { return Number(name, 0, 255); }
// A lower bound for a filter, so values down to 0 are allowed. Where identify and iv-calc take
// hp-power they set their own range of 30 to 70.
OptionRule HiddenPowerMin() { return Number("hp-power", 0, 70); }
// The last field lets the option appear more than once. Options keeps just the last value for a
// name, so a subcommand that wants all of them has to collect them from the argument list.
OptionRule Repeated(const char* name) { return {name, K::kText, 0, 0, true}; }
// Seeds and PIDs of the newer subcommands: refused above 32 bits, never cut.
OptionRule Seed(const char* name) { return Number(name, 0, 0xFFFFFFFFll); }
// The limits come from the timing header, so the rule follows when the timing code changes its
// constants.
OptionRule Delay(const char* name) { return Number(name, 0, kMaxDelay); }
OptionRule Year() { return Number("year", kMinYear, kMaxYear); }
// Frames count from 1, so 0 is refused here.
OptionRule Frame(const char* name) { return Number(name, 1, kMaxChatotFrame); }

// Takes the first list by value and appends to that copy, so shared lists such as wildFilter stay
// unchanged and can be joined again for the next subcommand.
std::vector<OptionRule> Join(std::vector<OptionRule> a, const std::vector<OptionRule>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Builds the shared option lists first, then one contract per subcommand. Changing a shared list
// changes every subcommand joined with it, and each of those must then declare the new name in its
// defaults, or Options refuses it after the contract has let it through.
std::vector<CommandContract> BuildContracts() {
  const std::vector<OptionRule> shinyFilter = {Text("nature"), Text("ability"), GenderBound("gender-min"),
                                               IVs("iv-min"),  Text("hp-type"), HiddenPowerMin(),
                                               Text("methods")};
  // Shared by sweet-scent and time-seed. Seed, tid and sid are plain text here, so their range is
  // not tested at this stage, unlike in the wild lists below.
  const std::vector<OptionRule> sweetScent = {
      Text("seed"),      Text("current"), Text("count"),   Text("start-point"),
      Text("encounter"), Text("map"),     Text("lead"),    Text("sync-nature"),
      Text("offset"),    Text("nature"),  Text("ability"), GenderBound("gender-max"),
      IVs("iv-min"),     IVs("iv-max"),   Text("hp-type"), HiddenPowerMin(),
      Text("shiny"),     Text("tid"),     Text("sid"),     Text("slots")};
  // These names match the keys of EncounterDefaults in cmd_wild.cpp. A name missing here is
  // refused before the subcommand starts; one missing there is refused by its Options.
  const std::vector<OptionRule> wildEncounter = {Text("version"), Text("location"), Text("kind"),
                                                 Text("time"),    Text("swarm"),    Text("radar"),
                                                 Text("gba"),     Text("daily"),    Text("feebas-tile")};
  // Matches the keys of FilterDefaults in cmd_wild.cpp. The IDs are 16-bit numbers, so 65536 is
  // refused instead of being cut to 0.
  const std::vector<OptionRule> wildFilter = {
      Text("slots"),           Text("species"),         Text("nature"),  Text("ability"),  Text("gender"),
      IVs("iv-min"),           IVs("iv-max"),           Text("hp-type"), HiddenPowerMin(), Text("shiny"),
      Number("tid", 0, 65535), Number("sid", 0, 65535), Text("bite")};
  const std::vector<OptionRule> staticFilter = {Text("version"),         Text("template"),
                                                Text("nature"),          Text("ability"),
                                                Text("gender"),          IVs("iv-min"),
                                                IVs("iv-max"),           Text("iv-set"),
                                                Text("hp-type"),         HiddenPowerMin(),
                                                Text("shiny"),           Number("tid", 0, 65535),
                                                Number("sid", 0, 65535), Number("route-picks", 0, 20)};
  // Honey trees and the Poké Radar.
  const std::vector<OptionRule> frames = {Number("seed", 0, 0xFFFFFFFFll), Number("first", 0, 0xFFFFFFFFll),
                                          Number("count", 0, 100000000)};
  // Both limits are 16-bit values. Their order is not compared here.
  const std::vector<OptionRule> dateWindow = {Number("low-min", 0, 0xFFFF), Number("low-max", 0, 0xFFFF),
                                              Text("even-only")};
  const std::vector<OptionRule> honeyBattle = {
      Text("version"),           Text("group"),  Number("slot", 0, 5), Text("sync-nature"), Number("tid", 0, 65535),
      Number("sid", 0, 65535),   Text("nature"), IVs("iv-min"),        IVs("iv-max"),       Text("shiny"),
      Number("level-min", 5, 15)};
  const std::vector<OptionRule> gbaEncounter = {Text("game"), Text("location"), Text("kind"), Text("feebas-tile"),
                                                Text("outbreak")};
  // Has the same options as wildFilter except that iv-set takes the place of bite.
  const std::vector<OptionRule> gbaFilter = {
      Text("slots"),           Text("species"),         Text("nature"),  Text("ability"),  Text("gender"),
      IVs("iv-min"),           IVs("iv-max"),           Text("hp-type"), HiddenPowerMin(), Text("shiny"),
      Number("tid", 0, 65535), Number("sid", 0, 65535), Text("iv-set")};
  const std::vector<OptionRule> gbaInitials = {Text("seeds"),
                                               Text("clock-from"),
                                               Text("clock-to"),
                                               Number("max-frame", 0, 0xFFFFFFFFll),
                                               Text("all-initial-seeds"),
                                               Number("max", 1, 1000000)};
  // Options of both egg subcommands. Calibration may be negative: "--calibration -5" works because
  // the word after an option name is taken as its value whatever it starts with.
  const std::vector<OptionRule> gbaEgg = {Text("game"),
                                          Text("species"),
                                          IVs("parent1"),
                                          IVs("parent2"),
                                          Number("compat", 20, 70),
                                          Number("tid", 0, 65535),
                                          Number("sid", 0, 65535),
                                          Text("everstone"),
                                          Number("calibration", -65535, 65535),
                                          Number("redraws", 0, 255),
                                          Number("match-calls", 0, 65535),
                                          Number("loop-vblank", 0, 2401),
                                          Text("timing"),
                                          Text("nature"),
                                          Text("ability"),
                                          Text("gender"),
                                          Text("shiny"),
                                          IVs("iv-min"),
                                          IVs("iv-max"),
                                          Text("hp-type"),
                                          HiddenPowerMin()};
  // The counts start at 1, so a list of no frames is refused, while the first frame may be 0.
  const std::vector<OptionRule> gbaEggList = {
      Text("held-seed"),   Number("held-first", 0, 0xFFFFFFFFll),   Number("held-count", 1, 100000),
      Text("pickup-seed"), Number("pickup-first", 0, 0xFFFFFFFFll), Number("pickup-count", 1, 100000)};
  // The frame ranges may span all 32 bits, but max limits the result to between 1 and 1000000.
  const std::vector<OptionRule> gbaEggSearch = {Text("held-seeds"),
                                                Number("held-min", 0, 0xFFFFFFFFll),
                                                Number("held-max", 0, 0xFFFFFFFFll),
                                                Text("pickup-seeds"),
                                                Number("pickup-min", 0, 0xFFFFFFFFll),
                                                Number("pickup-max", 0, 0xFFFFFFFFll),
                                                Number("redraws-max", 0, 255),
                                                Number("max", 1, 1000000)};
  // The first field must equal the name under which the subcommand is registered, because main
  // looks the contract up by it and fails the run if there is none. A third field of true lets the
  // subcommand take file names; "check" is the one that does.
  return {
      {"identify",
       {IVs("ivs"), Text("nature"), Text("method"), Text("iv-sets"), Text("species"), Number("tid", 0, 65535),
        Number("sid", 0, 65535), Text("characteristic"), Text("hp-type"), Number("hp-power", 30, 70),
        Number("limit", 1, 1000000)}},
      {"iv-calc",
       {Text("species"), Number("form", 0, 5), Number("level", 1, 100), Text("nature"), Repeated("stats"),
        Repeated("evs"), Text("characteristic"), Text("hp-type"), Number("hp-power", 30, 70)}},
      {"egg-iv-search",
       {IVs("parent1"), IVs("parent2"), Text("frames-min"), Text("frames-max"), Text("low-max"), Text("limit"),
        Text("trials"), IVs("iv-min"), Text("hp-type"), HiddenPowerMin(), Text("state")}},
      {"egg-iv-list", {Text("seed"), IVs("parent1"), IVs("parent2")}},
      {"frame-list",
       {Text("seed"), Text("type"), Text("sync"), Text("count"), Text("start"), Text("method"), Text("nature"),
        Text("ability"), GenderBound("gender-max"), IVs("iv-min"), Text("hp-type"), HiddenPowerMin(), Text("shiny"),
        Text("tid"), Text("sid"), Flag("force")}},
      {"inverse-list", {Text("seed"), Text("count"), Text("time-only"), Text("hour"), Text("low-max"), Flag("force")}},
      {"date-seed",
       {Text("year"), Text("month"), Text("day"), Text("hour"), Text("minute"), Text("second"), Text("addend")}},
      {"encounter-check", {Text("seed"), Text("target"), Text("value1"), Text("value2"), Text("party"), Text("type")}},
      {"egg-list",
       {Text("seed"), Text("tid"), Text("sid"), Text("masuda"), Text("nature"), Text("gender-max"), Text("ability"),
        Text("shiny-only")}},
      {"secret-id", {Text("pid"), Text("tid")}},
      {"iv-to-pid", {IVs("ivs"), Text("nature"), Text("ability"), GenderBound("gender-min"), Text("methods")}},
      {"pid-to-iv", {Text("pid")}},
      {"chain-shiny", {IVs("ivs"), Text("tid"), Text("sid")}},
      {"shiny-search", Join({Text("tid"), Text("sid")}, shinyFilter)},
      {"restricted-search", shinyFilter},
      {"check", {Text("pid"), IVs("ivs"), Text("tid"), Text("sid")}, true},
      {"sweet-scent", Join(sweetScent, {Flag("force")})},
      {"time-seed", Join(sweetScent, {Text("low-min"), Text("low-max"), Text("count-limit"), Text("even-only"),
                                      Text("descending")})},
      {"seed-to-time", {Seed("seed"), Year(), Text("month"), Text("day"), Text("second")}},
      {"calibrate",
       {Year(), Text("month"), Text("day"), Text("hour"), Text("minute"), Text("second"), Delay("delay"),
        Number("delay-range", 0, kMaxDelayRange), Number("second-range", 0, kMaxSecondRange), Text("flips"),
        Seed("hit-seed")}},
      {"coin-flips", {Seed("seed"), Flag("list")}},
      {"chatot", {Seed("seed"), Frame("from"), Frame("to"), Text("find")}},
      {"id-search",
       {Year(), Delay("delay-min"), Delay("delay-max"), Number("tid", 0, 65535), Number("sid", 0, 65535),
        Seed("shiny-pid")}},
      {"locations", {Text("version"), Text("kind")}},
      {"wild-list",
       Join(Join(wildEncounter, wildFilter), {Text("lead"), Text("sync-nature"), Seed("seed"), Text("current"),
                                              Number("first", 0, 0xFFFFFFFFll), Number("count", 0, 100000000)})},
      {"wild-search",
       Join(Join(wildEncounter, wildFilter),
            {Text("lead"), Text("sync-nature"), Number("low-min", 0, 0xFFFF), Number("low-max", 0, 0xFFFF),
             Text("even-only"), Number("dates", 1, 100), Text("all-initial-seeds"), Number("max", 1, 1000000)})},
      {"static-templates", {Text("version")}},
      {"static-list", Join(staticFilter, {Text("lead"), Text("sync-nature"), Text("seed"), Text("current"),
                                          Number("first", 0, 0xFFFFFFFFll), Number("count", 0, 10000000)})},
      {"static-search",
       Join(staticFilter, {Text("lead"), Text("sync-nature"), Number("low-min", 0, 0xFFFF),
                           Number("low-max", 0, 0xFFFF), Text("even-only"), Number("walk-limit", 0, 100000000),
                           Number("dates", 1, 100), Text("all-initial-seeds"), Number("max", 1, 1000000)})},
      {"static-manaphy", {Text("pid"), Number("tid", 0, 65535), Number("sid", 0, 65535)}},
      {"egg-search",
       {Text("part"),
        Number("year", 2000, 2099),
        Text("month"),
        Text("day"),
        Text("hour"),
        Text("minute"),
        Text("second"),
        Number("delay-min", 0, 10000000),
        Number("delay-max", 0, 10000000),
        Number("advance-min", 0, 9999),
        Number("advance-max", 0, 9999),
        Text("masuda"),
        Text("species"),
        Text("nature"),
        Text("ability"),
        Text("gender"),
        Text("shiny"),
        Number("tid", 0, 65535),
        Number("sid", 0, 65535),
        IVs("parent1"),
        IVs("parent2"),
        IVs("iv-min"),
        IVs("iv-max"),
        Text("hp-type"),
        HiddenPowerMin()}},
      {"munchlax-trees", {Number("tid", 0, 65535), Number("sid", 0, 65535)}},
      {"honey-slather",
       Join(Join(frames, dateWindow), {Text("version"), Text("tree"), Number("tid", 0, 65535), Number("sid", 0, 65535),
                                       Text("same-tree"), Text("groups"), Text("slots"), Text("walk-back")})},
      {"honey-battle", Join(Join(frames, honeyBattle), {Text("lead")})},
      {"honey-search", Join(Join(honeyBattle, dateWindow), {Text("lead"), Number("dates", 1, 100),
                                                            Text("all-initial-seeds"), Number("max", 1, 1000000)})},
      {"radar-patches", Join(frames, {Number("chain", 0, 999), Text("after"), Text("grass"), Text("shiny-only")})},
      {"radar-patch-creature",
       Join(frames, {Text("chain-kept"), Text("shiny"), Text("species"), Number("level", 1, 100), Text("version"),
                     Text("location"), Text("time"), Text("shake"), Text("lead"), Text("sync-nature"),
                     Number("tid", 0, 65535), Number("sid", 0, 65535)})},
      {"radar-plan", Join(Join(frames, dateWindow), {Text("chains"), Text("after"), Text("grass"), Text("walk-back"),
                                                     Number("max", 1, 1000000)})},
      {"gba-list",
       Join(Join(gbaEncounter, gbaFilter), {Text("method"), Text("lead"), Text("sync-nature"), Text("seed"),
                                            Number("first", 0, 0xFFFFFFFFll), Number("count", 0, 100000000)})},
      {"gba-search",
       Join(Join(gbaEncounter, gbaFilter), Join({Text("method"), Text("lead"), Text("sync-nature")}, gbaInitials))},
      {"gba-static-list", Join(gbaFilter, {Text("game"), Text("pokemon"), Text("method"), Text("seed"),
                                           Number("first", 0, 0xFFFFFFFFll), Number("count", 0, 100000000)})},
      {"gba-static-search", Join(Join(gbaFilter, {Text("game"), Text("pokemon"), Text("method")}), gbaInitials)},
      {"gba-seed-to-time", {Text("seed"), Number("year", 2000, 2099)}},
      {"gba-egg-list", Join(gbaEgg, gbaEggList)},
      {"gba-egg-search", Join(gbaEgg, gbaEggSearch)},
      {"gba-id-list", {Text("game"), Text("seed"), Number("first", 0, 0xFFFFFFFFll), Number("count", 1, 100000000)}},
      {"gba-id-search",
       {Text("game"), Text("seeds"), Number("tid", 0, 65535), Number("sid", 0, 65535), Seed("shiny-pid"),
        Number("advance-min", 0, 0xFFFFFFFFll), Number("advance-max", 0, 0xFFFFFFFFll), Number("max", 1, 1000000)}},
  };
}

std::string RangeText(int64_t min, int64_t max) { return std::to_string(min) + " から " + std::to_string(max); }

// Sees only values that were typed. Defaults never pass through here, so an empty default for an
// optional number such as tid is fine. The text is quoted as typed in both messages.
void CheckNumber(const OptionRule& rule, const std::string& text) {
  int64_t v;
  if (!TryStrToInt64(text, v))
    throw UsageError("--" + std::string(rule.name) + ": '" + text + "' は有効な整数値ではありません");
  // With the seed rule, 4294967295 passes and 4294967296 is refused, so a seed too large for 32
  // bits is reported and not shortened.
  if (v < rule.min || v > rule.max) {
    throw UsageError("--" + std::string(rule.name) + ": " + text + " は範囲外です (" + RangeText(rule.min, rule.max) +
                     ")");
  }
}

// Values that are no number, or a list of other than six, are left to the
// subcommand's own message.
void CheckIVs(const OptionRule& rule, const std::string& text) {
  // Each piece is tested by itself: in "31,x,40" the x is passed over and 40 is refused. "31,31"
  // gets through, and OptIVs later refuses it for not having six values.
  std::stringstream ss(text);
  for (std::string part; std::getline(ss, part, ',');) {
    int64_t v;
    if (TryStrToInt64(part, v) && (v < rule.min || v > rule.max)) {
      throw UsageError("--" + std::string(rule.name) + ": " + part + " は範囲外です (個体値は " +
                       RangeText(rule.min, rule.max) + ")");
    }
  }
}

}  // namespace

const std::vector<CommandContract>& CommandContracts() {
  // Built on the first call and never changed afterwards, so the pointers that FindContract hands
  // out stay valid for the rest of the run.
  static const std::vector<CommandContract> contracts = BuildContracts();
  return contracts;
}

// The name must match exactly. A null result means the subcommand was registered without a
// contract, which main reports as a failed run and not as bad input.
const CommandContract* FindContract(const std::string& command) {
  for (const auto& c : CommandContracts())
    if (command == c.command) return &c;
  return nullptr;
}

// Returns the words in their original order, with flags rewritten, for the subcommand to parse
// again. It throws on the first broken rule, before the subcommand has started. It has to split
// words the same way as the Options constructor, or the value checked here could differ from the
// one used there.
std::vector<std::string> ApplyContract(const CommandContract& contract, const std::vector<std::string>& args) {
  std::vector<std::string> out;
  std::string firstOption;
  std::set<std::string> seen;
  bool files = false;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A word is an option only if it starts with two dashes and no "--" came before it. A lone
    // "-5" or "-h" in option position therefore counts as a file name or an extra argument.
    if (optionsEnded || a == "--" || a.rfind("--", 0) != 0) {
      // Only the first "--" ends the options, and it is passed on so that the next parser also
      // stops there. A second one is treated as a file name.
      if (a == "--" && !optionsEnded) {
        optionsEnded = true;
      } else {
        if (!contract.takesFiles) throw UsageError("余分な引数 '" + a + "'");
        files = true;
      }
      out.push_back(a);
      continue;
    }
    // The first '=' splits name and value, so a value may contain more of them. In "--seed=5" it
    // is at index 6, and substr(2, 4) gives "seed".
    const size_t eq = a.find('=');
    const std::string name = a.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
    // The loop does not stop at a match, so if a joined list held the same name twice, the later
    // rule would apply.
    const OptionRule* rule = nullptr;
    for (const auto& r : contract.options)
      if (name == r.name) rule = &r;
    if (!rule) throw UsageError("不明なオプション --" + name + " (" + contract.command + " では使いません)");
    // Kept for the message at the end, when files and options turn out to be mixed.
    if (firstOption.empty()) firstOption = name;
    // A second value would silently replace the first, unless the option is
    // a list of lines (each value kept).
    if (!seen.insert(name).second && !rule->repeatable) throw UsageError("--" + name + " が2回指定されています");
    if (rule->kind == K::kFlag) {
      if (eq != std::string::npos) throw UsageError("--" + name + " は値を取りません");
      // Options expects a value after each name. Without the added "=yes", "--list --seed 5" would
      // take "--seed" as the value of list and leave 5 as an extra argument.
      out.push_back(a + "=yes");
      continue;
    }
    std::string value;
    if (eq != std::string::npos) {
      value = a.substr(eq + 1);
      out.push_back(a);
    } else {
      if (i + 1 >= args.size()) throw UsageError("--" + name + " に値がありません");
      // The next word is the value even if it starts with "--", so a forgotten value swallows the
      // following option name. The increment keeps the loop from reading that word again as an
      // argument.
      value = args[++i];
      out.push_back(a);
      out.push_back(value);
    }
    // Checked after the words were stored, which does no harm: a throw discards the whole output
    // list.
    if (rule->kind == K::kNumber) CheckNumber(*rule, value);
    if (rule->kind == K::kIVs) CheckIVs(*rule, value);
  }
  // Tested after the loop because files and options may come in either order. A "--" with no word
  // behind it sets no file and is allowed next to options.
  if (files && !firstOption.empty()) {
    throw UsageError("ファイルとオプション --" + firstOption + " は一緒に指定できません");
  }
  return out;
}

// The map passed in is both the list of accepted names and their defaults. Typed values overwrite
// the defaults, and given_ records which names were typed, so a subcommand can tell "--seed 0"
// from a missing seed.
Options::Options(const std::vector<std::string>& args, std::map<std::string, std::string> known, bool takesPositional)
    : values_(std::move(known)) {
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // The first "--" is dropped here, and every later word is positional, even one that looks like
    // an option.
    if (!optionsEnded && a == "--") {
      optionsEnded = true;
      continue;
    }
    // Positional words are kept in order, but only if the subcommand asked for them; otherwise the
    // first one is an error.
    if (optionsEnded || a.rfind("--", 0) != 0) {
      if (!takesPositional) throw UsageError("余分な引数 '" + a + "'");
      positional_.push_back(a);
      continue;
    }
    std::string name = a.substr(2);
    std::string value;
    const size_t eq = name.find('=');
    if (eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    } else {
      if (i + 1 >= args.size()) throw UsageError("--" + name + " に値がありません");
      value = args[++i];
    }
    // Tests against the subcommand's own names, not the contract, so a name found only in the
    // contract still ends here.
    if (!values_.count(name)) throw UsageError("不明なオプション --" + name);
    // For a repeated name the last value stays. ApplyContract has already refused repeats, apart
    // from options marked repeatable.
    values_[name] = value;
    given_[name] = true;
  }
}

const std::string& Options::Get(const std::string& name) const {
  auto it = values_.find(name);
  // This is a mistake in the program and not in the input, so it is no UsageError: main reports it
  // with status 1, where bad input gives 2.
  if (it == values_.end()) throw std::logic_error("option not declared: " + name);
  return it->second;
}

// Parses whatever Get returns, so an option that was not typed has its default converted here
// under the same rules.
int64_t OptInt64(const Options& o, const std::string& name) {
  int64_t v;
  if (!TryStrToInt64(o.Get(name), v))
    throw UsageError("--" + name + ": '" + o.Get(name) + "' は有効な整数値ではありません");
  return v;
}

// The 32-bit counterpart of OptInt64. Options whose contract allows values up to 4294967295, such
// as the seeds, do not fit its result.
int32_t OptInt(const Options& o, const std::string& name) {
  int32_t v;
  if (!TryStrToInt(o.Get(name), v))
    throw UsageError("--" + name + ": '" + o.Get(name) + "' は有効な整数値ではありません");
  return v;
}

// Fills all six values or throws; after a throw the array may be partly written. The range of 0 to
// 31 is not tested here but in CheckIVs, which sees typed values only.
void OptIVs(const Options& o, const std::string& name, int32_t storage[6]) {
  std::vector<std::string> parts;
  std::stringstream ss(o.Get(name));
  std::string p;
  while (std::getline(ss, p, ',')) parts.push_back(p);
  // getline gives no piece for the empty text after a final comma, so "1,2,3,4,5,6," would
  // otherwise count as six values and pass. The extra piece makes it seven.
  if (!o.Get(name).empty() && o.Get(name).back() == ',') parts.push_back("");  // a seventh, empty value
  if (parts.size() != 6) throw UsageError("--" + name + ": 個体値は H,A,B,C,D,S の6つをカンマ区切りで指定してください");
  for (int d = 0; d < 6; ++d) {
    int32_t v;
    if (!TryStrToInt(parts[d], v)) throw UsageError("--" + name + ": '" + parts[d] + "' は有効な整数値ではありません");
    // Values are typed in the order H,A,B,C,D,S, but the array uses the storage order, so value d
    // goes to the index the table gives. Code that shows the array has to map it back the same
    // way.
    storage[kDisplayToStorage[d]] = v;
  }
}

// Returns the index of the exact match in items, so the order of that list has to fit what the
// caller does with the number. If nothing matches, the message lists all choices.
int OptChoice(const Options& o, const std::string& name, const std::vector<std::string>& items) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == o.Get(name)) return static_cast<int>(i);
  std::string list;
  for (const auto& s : items) list += (list.empty() ? "" : ", ") + s;
  throw UsageError("--" + name + ": '" + o.Get(name) + "' は選択肢にありません (" + list + ")");
}

// Gives six checked numbers as text, in the order they were typed. OptIVs does the checking, so a
// malformed list throws before any text is made.
std::array<std::string, 6> OptIVTexts(const Options& o, const std::string& name) {
  int32_t storage[6];
  OptIVs(o, name, storage);
  std::array<std::string, 6> t;
  // Reading through the same table that OptIVs wrote through undoes the reordering, so t[d] is the
  // value typed at place d.
  for (size_t d = 0; d < 6; ++d) t[d] = std::to_string(storage[kDisplayToStorage[d]]);
  return t;
}

// Only the exact words count: "YES", "1" or an empty value is refused and not taken as no.
bool OptYesNo(const Options& o, const std::string& name) {
  const std::string& v = o.Get(name);
  if (v == "yes") return true;
  if (v == "no") return false;
  throw UsageError("--" + name + ": yes か no を指定してください");
}

// The subcommand must declare "force" in its defaults, or Get throws a logic_error. With --force
// the space check is skipped entirely.
void RequireOutputSpace(const Options& o, const OutputEstimate& e) {
  if (OptYesNo(o, "force")) return;
  // A shortage is thrown as UsageError, which makes main discard standard output, so this belongs
  // before the first row is printed.
  if (const auto shortage = CheckOutputSpace(e)) throw UsageError(NotEnoughSpaceMessage(*shortage));
}

/*
 * Turns command line options into the settings of two runs that each write one file in the output
 * folder. Both commands share a set of base options, which FormFrom puts into a form as texts and
 * choice indexes, and ReadSweetScentSettings makes the settings from that form. The second command
 * fills another form with its own limits. WriteFile then opens the file, lets the command's writer
 * fill it, closes it and prints the line count. Options are read in full first, so a bad one stops
 * the run before the file is opened.
 */
#include <sstream>

#include "cli/cli.h"
#include "core/values.h"
#include "platform/convert.h"
#include "platform/outfile.h"
#include "sweetscent/sweetscent.h"

namespace {

// The options common to both commands. Each command copies the map and adds its own, so this one
// stays unchanged.
const std::map<std::string, std::string> kListOptions = {
    {"seed", "0"},
    {"current", "yes"},
    {"count", "65535"},
    {"start-point", "1"},
    {"encounter", kEncountTypeItems[0]},
    {"map", ""},
    {"lead", kLeadItems[kLeadNone]},
    {"sync-nature", kNatureNames[0]},
    {"offset", "0"},
    {"nature", kAnyChoice},
    {"ability", kAnyChoice},
    {"gender-max", "255"},
    {"iv-min", "0,0,0,0,0,0"},
    {"iv-max", "31,31,31,31,31,31"},
    {"hp-type", kAnyChoice},
    {"hp-power", "0"},
    {"shiny", "no"},
    {"tid", "0"},
    {"sid", "0"},
    {"slots", "0,1,2,3,4,5,6,7,8,9,10,11"},
};

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  // An empty text means no parts, not one empty part. Returning here also keeps back() below from
  // being called on an empty string, which is undefined.
  if (text.empty()) return parts;
  std::stringstream ss(text);
  std::string p;
  while (std::getline(ss, p, ',')) parts.push_back(p);
  // getline drops an empty part at the end. Adding it makes "1,2," three parts, so that a stray
  // comma is noticed by the callers.
  if (text.back() == ',') parts.push_back("");
  return parts;
}

// Six texts "H,A,B,C,D,S" (display order) into storage order, unconverted:
// the run reads them as the window reads its edits.
std::array<std::string, 6> SixTexts(const Options& o, const std::string& name) {
  const auto parts = Split(o.Get(name));
  // The count is checked first, as the loop below reads parts[0] to parts[5] without a further
  // test.
  if (parts.size() != 6) throw UsageError("--" + name + ": H,A,B,C,D,S の6つをカンマ区切りで指定してください");
  std::array<std::string, 6> storage;
  for (int d = 0; d < 6; ++d) storage[kDisplayToStorage[d]] = parts[d];
  return storage;
}

int MapItem(const Options& o, bool surfing) {
  const std::string& text = o.Get("map");
  const int rows = surfing ? kWaterRows : kLandRows;
  // Without --map, row 0 is used on water and row 113 on land.
  if (text.empty()) return surfing ? 0 : 113;
  int32_t index;
  // A number is tried before a name and must be a row of the table in use: with rows at 100, 99 is
  // the last one accepted. Other text has to equal a map name exactly.
  if (TryStrToInt(text, index)) {
    if (index < 0 || index >= rows) throw UsageError("--map: 番号は 0 から " + std::to_string(rows - 1) + " です");
    return index;
  }
  for (int r = 0; r < rows; ++r)
    if (text == (surfing ? WaterMapNames[r] : LandMapNames[r])) return r;
  throw UsageError("--map: '" + text + "' はマップ名にありません");
}

// Checks what it can name by option, such as the choices, the start point, the map and the slots.
// Texts like the seed, the count and the IV limits go into the form as typed and are converted
// later by ReadSweetScentSettings.
SweetScentForm FormFrom(const Options& o) {
  SweetScentForm f;
  f.seed = o.Get("seed");
  f.currentSeed = OptYesNo(o, "current");
  f.counter = o.Get("count");
  f.startPoint = OptInt(o, "start-point");
  if (f.startPoint < 1 || f.startPoint > 4) throw UsageError("--start-point: 1 から 4 を指定してください");
  f.encountType =
      OptChoice(o, "encounter", std::vector<std::string>(kEncountTypeItems.begin(), kEncountTypeItems.end()));
  // Depends on the encounter type read just above. It decides which of the two map tables --map
  // refers to and which map field is filled; the other field keeps its initial value.
  const bool surfing = EncounterAreaOfItem(f.encountType) == EncounterArea::Surfing;
  (surfing ? f.waterMap : f.landMap) = MapItem(o, surfing);
  f.lead = OptChoice(o, "lead", std::vector<std::string>(kLeadItems.begin(), kLeadItems.end()));
  f.syncNature = OptChoice(o, "sync-nature", std::vector<std::string>(kNatureNames.begin(), kNatureNames.end()));
  f.offset = o.Get("offset");
  // "Any" comes first, so index 0 means no nature filter and kNatureNames[n] is n + 1. The sync
  // nature above has no such item and uses n itself.
  std::vector<std::string> natures = {kAnyChoice};
  natures.insert(natures.end(), kNatureNames.begin(), kNatureNames.end());
  f.nature = OptChoice(o, "nature", natures);
  f.ability = OptChoice(o, "ability", {kAnyChoice, kAbility1, kAbility2});
  f.genderMax = o.Get("gender-max");
  f.ivMin = SixTexts(o, "iv-min");
  f.ivMax = SixTexts(o, "iv-max");
  std::vector<std::string> types = {kAnyChoice};
  types.insert(types.end(), kHiddenPowerTypeNames.begin(), kHiddenPowerTypeNames.end());
  f.hpType = OptChoice(o, "hp-type", types);
  f.hpPower = o.Get("hp-power");
  f.shiny = OptYesNo(o, "shiny");
  f.tid = o.Get("tid");
  f.sid = o.Get("sid");
  // Cleared first, so that just the listed slots are on. "0,3" leaves two boxes set, and an empty
  // --slots leaves none.
  f.slotBoxes.fill(false);
  for (const std::string& s : Split(o.Get("slots"))) {
    int32_t k;
    // The range test also protects the index into slotBoxes. Naming a slot twice does no harm.
    if (!TryStrToInt(s, k) || k < 0 || k >= kLandSlots)
      throw UsageError("--slots: '" + s + "' は 0 から 11 の番号ではありません");
    f.slotBoxes[k] = true;
  }
  return f;
}

// Writes output/<name> with body; reports the file and its line count.
int WriteFile(const char* name, OutputFile::Writing writing, const std::function<RunResult(TextSink&)>& body) {
  // Throws when the file cannot be opened or closed, so a normal return means 0. The line count is
  // printed after Close has succeeded, which keeps a failed file from being reported as written.
  EnsureOutputDir();
  OutputFile file;
  const std::string path = OutputPath(name);
  if (!file.Open(path, writing)) throw std::runtime_error(FileFailureMessage(file.Failure()));
  const RunResult r = body(file);
  if (!file.Close()) throw std::runtime_error(FileFailureMessage(file.Failure()));
  PrintLine(path + ": " + std::to_string(r.lines) + " 行");
  return 0;
}

int RunSweetScent(const std::vector<std::string>& args) {
  auto known = kListOptions;
  // --force belongs to this command alone; RequireOutputSpace below gets it with the options.
  known.insert({"force", "no"});
  Options o(args, known);
  const SweetScentForm f = FormFrom(o);
  const SweetScentSettings s = ReadSweetScentSettings(f);
  // The estimate needs the finished settings and has to come before WriteFile opens the output.
  RequireOutputSpace(o, EstimateSweetScentOutput(s));
  LiveChoices c;
  RunProgress progress;
  c.startPoint = StartPointOf(f.startPoint);
  // The writer holds s, c and progress by reference. WriteFile runs it and closes the file before
  // returning, so these locals outlive their use.
  return WriteFile(kSweetScentFile, OutputFile::Writing::InBackground,
                   [&](TextSink& out) { return WriteSweetScentList(s, c, progress, out); });
}

// Uses the same base form as sweet-scent, then adds the search limits from a second form. There is
// no --force here and no check of the free space.
int RunTimeSeed(const std::vector<std::string>& args) {
  auto known = kListOptions;
  known.insert({{"low-min", "0x256"},
                {"low-max", "0x1000"},
                {"count-limit", "1"},
                {"even-only", "yes"},
                {"descending", "1,1,1,1,1,1"}});
  Options o(args, known);
  const SweetScentForm f = FormFrom(o);
  TimeSeedForm tf;
  tf.lowMin = o.Get("low-min");
  tf.lowMax = o.Get("low-max");
  tf.countLimit = o.Get("count-limit");
  // SixTexts has already moved the flags into storage order, so index k here means the same stat
  // as index k in the IV limits.
  const auto flags = SixTexts(o, "descending");
  for (int k = 0; k < 6; ++k) {
    // Just the exact texts "0" and "1" pass; "yes", "01" or a blank beside the digit are refused.
    if (flags[k] != "0" && flags[k] != "1") throw UsageError("--descending: 0 か 1 を6つ指定してください");
    tf.descending[k] = flags[k] == "1";
  }
  const bool evenOnly = OptYesNo(o, "even-only");
  const SweetScentSettings s = ReadSweetScentSettings(f);
  const TimeSeedSettings t = ReadTimeSeedSettings(tf);
  LiveChoices c;
  RunProgress progress;
  c.startPoint = StartPointOf(f.startPoint);
  // Set here only; sweet-scent leaves this choice at its initial value.
  c.evenOnly = evenOnly;
  return WriteFile(kTimeSeedFile, OutputFile::Writing::InCaller,
                   [&](TextSink& out) { return FindTimeAdjustSeeds(s, t, c, progress, out); });
}

}  // namespace

void RegisterSweetScentCommands(std::vector<Command>& table) {
  // Help text for the options in kListOptions, used by both commands. A new key there needs its
  // words here too.
  const std::string common =
      "--seed S --current yes|no --count N --start-point 1-4 --encounter 種類 --map 名前|番号 --lead 先頭特性 "
      "--sync-nature 性格 --offset N --nature 性格 --ability 特性 --gender-max N --iv-min H,A,B,C,D,S "
      "--iv-max H,A,B,C,D,S --hp-type タイプ --hp-power N --shiny yes|no --tid N --sid N --slots 0,1,…";
  table.push_back(
      {"sweet-scent",
       "あまいかおりシミュレータ (output/filter2.txt): " + common + " [--force (出力先の空きが足りなくても出力)]",
       RunSweetScent});
  table.push_back({"time-seed",
                   "時間調整用シードを逆算 (output/filter3.txt): " + common +
                       " --low-min N --low-max N --count-limit N --even-only yes|no --descending 1,1,1,1,1,1",
                   RunTimeSeed});
}

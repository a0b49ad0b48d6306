/*
 * Checks the calculator page's typed texts and converts them into requests. ReadIvCalcForm runs
 * first; its result supplies the nature and species that ReadIvIdentify combines with the narrowed
 * IVs. Input that cannot be used ends the reading with a ConvertError, so a returned request is
 * complete. Stats arrive in display order and leave in storage order.
 */
#include "ivcalc/form.h"

#include <algorithm>

#include "core/species.h"
#include "core/values.h"
#include "platform/fieldread.h"

namespace {

// The Japanese names of the forms whose stats differ, in kFormStats order.
constexpr const char* kFormNamesJa[kFormStatsCount] = {
    "アタックフォルム", "ディフェンスフォルム", "スピードフォルム", "すなちのミノ",
    "ゴミのミノ",       "ヒートロトム",         "ウォッシュロトム", "フロストロトム",
    "スピンロトム",     "カットロトム",         "オリジンフォルム", "スカイフォルム",
};

// The index i must be the position of f in kFormStats, because the form names are a parallel
// array.
std::string FormEntryName(const FormStats& f, size_t i) {
  return std::string(kSpeciesFacts[f.dex].nameJa) + "(" + kFormNamesJa[i] + ")";
}

// The value of six display-order fields into the games' order.
void ReadSix(const std::array<std::string, 6>& texts, int64_t lo, int64_t hi, const char* what, bool emptyIsZero,
             int out[6]) {
  for (size_t d = 0; d < 6; ++d) {
    const std::string t = Trimmed(texts[d]);
    // Display column 3 (C) goes to slot 4 and column 5 (S) to slot 3. Without emptyIsZero an empty
    // text goes through the number check like any other.
    out[kDisplayToStorage[d]] = emptyIsZero && t.empty() ? 0 : static_cast<int>(ReadNumberIn(t, lo, hi, what));
  }
}

}  // namespace

const std::vector<std::string>& SpeciesEntryNames() {
  // Built once on the first call; the returned reference stays valid for the rest of the run.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (int dex = 1; dex < kDexCount; ++dex) {
      v.emplace_back(kSpeciesFacts[dex].nameJa);
      for (size_t i = 0; i < kFormStatsCount; ++i)
        if (kFormStats[i].dex == dex) v.push_back(FormEntryName(kFormStats[i], i));
    }
    return v;
  }();
  return names;
}

std::optional<SpeciesEntry> SpeciesOfEntry(std::string_view text) {
  const std::string t = Trimmed(std::string(text));
  // DexOfName gives 0 for an unknown name, which falls through to the form entries. A plain
  // species name means form 0.
  if (const int dex = DexOfName(t)) return SpeciesEntry{dex, 0};
  for (size_t i = 0; i < kFormStatsCount; ++i)
    if (t == FormEntryName(kFormStats[i], i)) return SpeciesEntry{kFormStats[i].dex, kFormStats[i].form};
  return std::nullopt;
}

// Level and EVs do not count: a line holding only those is still empty.
bool IvStatLineForm::Empty() const {
  return std::all_of(stats.begin(), stats.end(), [](const std::string& s) { return Trimmed(s).empty(); });
}

IvCalcRequest ReadIvCalcForm(const IvCalcForm& f) {
  IvCalcRequest rq;
  const std::optional<SpeciesEntry> species = SpeciesOfEntry(f.species);
  if (!species) throw ConvertError("'" + f.species + "' はポケモンの名前ではありません");
  rq.dex = species->dex;
  rq.form = species->form;
  CheckRange(f.nature, 0, 24, "性格");
  rq.nature = f.nature;
  for (const IvStatLineForm& l : f.lines) {
    // Skipped before the level is read, so a leftover level or EV on a line without stats raises
    // no error.
    if (l.Empty()) continue;
    StatLine line;
    line.level = static_cast<int>(ReadNumberIn(Trimmed(l.level), 1, 100, "レベル"));
    ReadSix(l.stats, 1, 999, "能力値", false, line.stats);
    ReadSix(l.evs, 0, 255, "努力値", true, line.evs);
    rq.lines.push_back(line);
  }
  if (rq.lines.empty()) throw ConvertError("能力値を入力してください");
  // The form's -1 leaves the optional unset, so 0 remains a usable value for both the
  // characteristic and the type.
  if (f.characteristic >= 0) rq.characteristic = f.characteristic;
  if (f.hpType >= 0) rq.hiddenPowerType = f.hpType;
  if (!Trimmed(f.hpPower).empty())
    rq.hiddenPowerPower = static_cast<int>(ReadNumberIn(Trimmed(f.hpPower), 30, 70, "威力"));
  return rq;
}

IdentifyRangesRequest ReadIvIdentify(const IvIdentifyForm& f, const IvCalcRequest& calc, const IvNarrowing& ivs) {
  IdentifyRangesRequest rq;
  rq.ivs = ivs;
  rq.nature = calc.nature;
  rq.genderRatio = kSpeciesFacts[calc.dex].genderRatio;
  // Emptied first so that only the ticked patterns remain, whatever the request starts with.
  rq.patterns.clear();
  for (size_t p = 0; p < f.patterns.size(); ++p)
    if (f.patterns[p]) rq.patterns.push_back(static_cast<ListPattern>(p));
  if (rq.patterns.empty()) throw ConvertError("検索するパターンを選んでください");
  // The range check comes before the cast, so both IDs fit 16 bits without loss.
  rq.tid = static_cast<uint16_t>(ReadNumberIn(Trimmed(f.tid), 0, 65535, "ID"));
  rq.sid = static_cast<uint16_t>(ReadNumberIn(Trimmed(f.sid), 0, 65535, "裏ID"));
  rq.limit = static_cast<size_t>(ReadNumberIn(Trimmed(f.limit), 1, 1000000, "最大件数"));
  return rq;
}

/*
 * Turns the typed texts of an egg search into a BootEggRequest. ReadBootEggForm sends each text
 * through a small reader that returns a number, index, range or bit set, or throws, so a caller
 * gets a whole request or none. Choices left open become a sentinel or a full set, and IVs move
 * from display order to storage order on the way.
 */
#include "eggsearch/form.h"

#include <sstream>
#include <vector>

#include "core/species.h"
#include "core/values.h"
#include "platform/fieldread.h"

namespace {

// Both bounds are inclusive. The test is made on the 64-bit value, so a huge number is refused
// before the cast could cut it down.
int ReadNumber(const std::string& text, int64_t lo, int64_t hi, const char* what) {
  const int64_t v = ReadInteger(Trimmed(text), what);
  if (v < lo || v > hi) throw ConvertError(OutOfRangeMessage(text, what, lo, hi));
  return static_cast<int>(v);
}

bool IsAny(const std::string& text) { return text.empty() || text == kAnyChoice; }

// The typed 1 or 2 becomes the zero-based ability 0 or 1.
int ReadAbility(const std::string& text) {
  if (IsAny(text)) return kEggAnyValue;
  if (text == "1" || text == kAbility1) return 0;
  if (text == "2" || text == kAbility2) return 1;
  throw ConvertError("'" + text + "' は特性 (1, 2) ではありません");
}

int ReadGender(const std::string& text) {
  if (IsAny(text)) return kEggAnyValue;
  if (text == "♂" || text == "m") return static_cast<int>(Gender::Male);
  if (text == "♀" || text == "f") return static_cast<int>(Gender::Female);
  if (text == "-") return static_cast<int>(Gender::Genderless);
  throw ConvertError("'" + text + "' は性別 (♂, ♀, -) ではありません");
}

int ReadHiddenPowerType(const std::string& text) {
  if (IsAny(text)) return kEggAnyValue;
  for (int t = 0; t < 16; ++t)
    if (text == kHiddenPowerTypeNames[static_cast<size_t>(t)]) return t;
  throw ConvertError("'" + text + "' はめざめるパワーのタイプではありません");
}

// 0 can mean "no species" in the result because an unknown name, for which DexOfName also gives 0,
// throws instead.
uint16_t ReadSpeciesName(const std::string& text) {
  if (IsAny(text)) return 0;
  const int dex = DexOfName(text);
  if (dex == 0) throw ConvertError("'" + text + "' はポケモンの名前ではありません");
  if (!HatchesFromEgg(dex)) throw ConvertError("'" + text + "' はタマゴから生まれません");
  return static_cast<uint16_t>(dex);
}

// Six IV texts in display order into storage order.
template <class T>
void ReadSix(const std::array<std::string, 6>& texts, T& storage, const char* what) {
  for (size_t d = 0; d < 6; ++d) storage[static_cast<size_t>(kDisplayToStorage[d])] = ReadNumber(texts[d], 0, 31, what);
}

}  // namespace

// The matching index becomes the enum value, so both arrays must keep EggPart's order.
EggPart ReadEggPart(const std::string& text) {
  for (size_t i = 0; i < kEggPartWords.size(); ++i)
    if (text == kEggPartWords[i] || text == kEggPartCaptions[i]) return static_cast<EggPart>(i);
  throw ConvertError("'" + text + "' は探す対象 (pid, ivs, both) ではありません");
}

IntRange ReadFieldRange(const std::string& text, int lo, int hi, const char* what) {
  const std::string t = Trimmed(text);
  if (t.empty()) return {lo, hi};
  // The search starts at the second character, so a leading minus stays part of the number: "3-8"
  // splits into 3 and 8, while "-5" is read as one number and fails the lower bound.
  const size_t dash = t.find('-', 1);
  const std::string first = t.substr(0, dash);
  const std::string last = dash == std::string::npos ? first : t.substr(dash + 1);
  int64_t a, b;
  // The conversions come first in the chain, so a and b are compared only once both are set. Since
  // a <= b is required, testing a against lo and b against hi covers both ends.
  if (!TryStrToInt64(Trimmed(first), a) || !TryStrToInt64(Trimmed(last), b) || a < lo || b > hi || a > b)
    throw ConvertError(OutOfRangeMessage(text, what, lo, hi));
  return {static_cast<int>(a), static_cast<int>(b)};
}

uint32_t ReadNatureSet(const std::string& text) {
  // Handled before the loop, which would leave an empty text with the set 0, holding no nature.
  if (IsAny(Trimmed(text))) return kEveryNature;
  uint32_t set = 0;
  std::stringstream ss(text);
  for (std::string part; std::getline(ss, part, ',');) {
    const std::string name = Trimmed(part);
    int found = -1;
    for (int n = 0; n < 25; ++n) {
      std::string en = kNatureFacts[n].nameEn;
      if (name == kNatureNames[static_cast<size_t>(n)] || name == en) found = n;
    }
    if (found < 0) throw ConvertError("'" + name + "' は性格ではありません");
    // Natures 0 and 3 give 1 | 8 = 9; a name given twice sets the same bit again.
    set |= 1u << found;
  }
  return set;
}

// Every field is read whatever the part is, so a bad IV text also stops a search for the PID
// alone.
BootEggRequest ReadBootEggForm(const BootEggForm& f) {
  BootEggRequest r;
  r.part = ReadEggPart(f.part);
  r.date.year = ReadNumber(f.year, 2000, 2099, "年");
  r.date.month = ReadFieldRange(f.month, 1, 12, "月");
  r.date.day = ReadFieldRange(f.day, 1, 31, "日");
  r.date.hour = ReadFieldRange(f.hour, 0, 23, "時");
  r.date.minute = ReadFieldRange(f.minute, 0, 59, "分");
  r.date.second = ReadFieldRange(f.second, 0, 59, "秒");
  r.delayMin = ReadNumber(f.delayMin, 0, kMaxEggDelay, "待ち時間");
  r.delayMax = ReadNumber(f.delayMax, 0, kMaxEggDelay, "待ち時間");
  r.mtAdvances = {ReadNumber(f.advanceMin, 0, kMaxEggAdvance, "消費数"),
                  ReadNumber(f.advanceMax, 0, kMaxEggAdvance, "消費数")};
  // Each end is replaced on its own: with MT advances 0 to 50 and only the LCG maximum given as
  // 20, the LCG range is 0 to 20.
  r.lcgAdvances = r.mtAdvances;
  if (!Trimmed(f.lcgAdvanceMin).empty()) r.lcgAdvances.min = ReadNumber(f.lcgAdvanceMin, 0, kMaxEggAdvance, "消費数");
  if (!Trimmed(f.lcgAdvanceMax).empty()) r.lcgAdvances.max = ReadNumber(f.lcgAdvanceMax, 0, kMaxEggAdvance, "消費数");
  r.masuda = f.masuda;
  r.dex = ReadSpeciesName(f.species);
  r.pidFilter.natures = ReadNatureSet(f.natures);
  r.pidFilter.ability = ReadAbility(f.ability);
  r.pidFilter.gender = ReadGender(f.gender);
  r.pidFilter.shinyOnly = f.shinyOnly;
  r.tid = static_cast<uint32_t>(ReadNumber(f.tid, 0, 65535, "ID"));
  r.sid = static_cast<uint32_t>(ReadNumber(f.sid, 0, 65535, "裏ID"));
  std::array<int32_t, 6> p1{}, p2{};
  ReadSix(f.parent1, p1, "親の個体値");
  ReadSix(f.parent2, p2, "親の個体値");
  // Slots 0 to 5 hold the first parent and 6 to 11 the second, each in storage order.
  for (size_t k = 0; k < 6; ++k) {
    r.parentIVs[k] = p1[k];
    r.parentIVs[6 + k] = p2[k];
  }
  ReadSix(f.ivMin, r.ivFilter.ivMin, "個体値");
  ReadSix(f.ivMax, r.ivFilter.ivMax, "個体値");
  r.ivFilter.hpType = ReadHiddenPowerType(f.hpType);
  r.ivFilter.hpMinPower = ReadNumber(f.hpPower, 0, 70, "めざパの威力");
  r.maxRows = static_cast<size_t>(ReadNumber(f.maxRows, 1, static_cast<int64_t>(kMaxEggRows), "最大件数"));
  // The readers look at one field at a time; this check comes last because it takes the finished
  // request.
  CheckBootEggRequest(r);
  return r;
}

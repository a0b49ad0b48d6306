/*
 * Converts between the text a user reads or types and the numbers of the IV calculator: error
 * messages go out, characteristic names and IV ranges come in. Stats are indexed in storage order,
 * and kDisplayToStorage bridges to the H,A,B,C,D,S order of the text. An empty optional means no
 * match from CharacteristicOfText, but success from ReadIvSets, whose string is the error message.
 */
#include <string>

#include "core/species.h"
#include "core/values.h"
#include "ivcalc/ivcalc.h"
#include "platform/convert.h"

namespace {

const char* StatLabel(int stat) {
  for (int d = 0; d < 6; ++d)
    if (kDisplayToStorage[d] == stat) return kStatLabels[d];
  return "";
}

// The text with each full-width space (U+3000) written as a plain one.
std::string PlainSpaces(std::string_view text) {
  static constexpr std::string_view kWide = "\u3000";
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (text.substr(i, kWide.size()) == kWide) {
      out += ' ';
      i += kWide.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

}  // namespace

std::string IvCalcErrorText(const IvCalcError& e) {
  const std::string label = StatLabel(e.stat);
  if (e.line < 0) return label + ": 入力したどのレベルの値にも合う個体値がありません";
  return label + ": " + std::to_string(e.given) + " はレベル" + std::to_string(e.level) +
         "では出ない値です (個体値0〜31で" + std::to_string(e.lowest) + "〜" + std::to_string(e.highest) + ")";
}

std::optional<int> CharacteristicOfText(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const std::string plain = PlainSpaces(text);
  for (int stat = 0; stat < 6; ++stat) {
    for (int m = 0; m < 5; ++m) {
      const std::string_view en = kCharacteristicEn[stat][m];
      // The final period of an English name may be left out; Japanese names match with full-width
      // and plain spaces treated alike. The result is taken apart again by / 5 and % 5 in the
      // calculator, so 13 means stat 2, entry 3.
      const bool sameEn = text == en || (en.back() == '.' && text == en.substr(0, en.size() - 1));
      if (sameEn || plain == PlainSpaces(kCharacteristicJa[stat][m])) return stat * 5 + m;
    }
  }
  return std::nullopt;
}

namespace {

// "7" or "3-9" within 0-31.
bool ReadIvItem(std::string_view item, uint32_t& mask) {
  const size_t dash = item.find('-');
  int32_t lo, hi;
  if (!TryStrToInt(std::string(item.substr(0, dash)), lo)) return false;
  hi = lo;
  if (dash != std::string_view::npos && !TryStrToInt(std::string(item.substr(dash + 1)), hi)) return false;
  // Without a dash hi equals lo. "3-5" sets bits 3 to 5 (0x38), while "9-3" and "32" are refused
  // before any shift.
  if (lo < 0 || hi > 31 || lo > hi || item.empty() || item.back() == '-') return false;
  for (int v = lo; v <= hi; ++v) mask |= 1u << v;
  return true;
}

std::vector<std::string_view> Split(std::string_view text, char by) {
  std::vector<std::string_view> parts;
  size_t from = 0;
  for (size_t at; (at = text.find(by, from)) != std::string_view::npos; from = at + 1)
    parts.push_back(text.substr(from, at - from));
  // The rest is added even when empty, so a trailing comma counts as one more field.
  parts.push_back(text.substr(from));
  return parts;
}

}  // namespace

std::optional<std::string> ReadIvSets(std::string_view text, uint32_t sets[6]) {
  const std::vector<std::string_view> fields = Split(text, ',');
  if (fields.size() != 6)
    return "個体値の範囲は H,A,B,C,D,S の6つをカンマ区切りで指定してください: '" + std::string(text) + "'";
  for (int d = 0; d < 6; ++d) {
    uint32_t mask = 0;
    for (std::string_view item : Split(fields[d], '/')) {
      if (!ReadIvItem(item, mask)) {
        std::string message(1, '\'');
        message += fields[d];
        return message + "' は個体値の範囲ではありません (0〜31 の値、a-b の範囲を / で区切って指定)";
      }
    }
    // Sets are stored as their fields are read, so an error in a later field leaves the earlier
    // sets already overwritten.
    sets[kDisplayToStorage[d]] = mask;
  }
  return std::nullopt;
}

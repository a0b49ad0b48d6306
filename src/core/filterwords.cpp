#include "core/filterwords.h"

#include <array>

#include "core/values.h"
#include "platform/fieldread.h"

bool IsAnyChoice(const std::string& text) { return text.empty() || text == kAnyChoice; }

int NatureOfName(const std::string& text) {
  for (int n = 0; n < 25; ++n)
    if (text == kNatureNames[static_cast<size_t>(n)]) return n;
  throw ConvertError("'" + text + "' は性格ではありません");
}

int AbilityChoice(const std::string& text) {
  if (IsAnyChoice(text)) return -1;
  static constexpr std::array<const char*, 2> names = {kAbility1, kAbility2}, words = {"1", "2"};
  return Choice<2>(text, names, words, "特性 (1, 2)");
}

int GenderChoice(const std::string& text) {
  if (IsAnyChoice(text)) return -1;
  static constexpr std::array<const char*, 3> names = {"♂", "♀", "-"}, words = {"m", "f", "none"};
  return Choice<3>(text, names, words, "性別 (♂, ♀, -)");
}

int HiddenPowerTypeChoice(const std::string& text) {
  if (IsAnyChoice(text)) return -1;
  for (int t = 0; t < 16; ++t)
    if (text == kHiddenPowerTypeNames[static_cast<size_t>(t)]) return t;
  throw ConvertError("'" + text + "' はめざめるパワーのタイプではありません");
}

uint32_t IvSetOfText(const std::string& text) {
  uint32_t mask = 0;
  for (const std::string& part : SplitTrimmed(text, '/')) {
    const size_t dash = part.find('-', 1);
    const int64_t lo = ReadNumberIn(part.substr(0, dash), 0, 31, "個体値");
    const int64_t hi = dash == std::string::npos ? lo : ReadNumberIn(part.substr(dash + 1), lo, 31, "個体値");
    for (int64_t v = lo; v <= hi; ++v) mask |= 1u << v;
  }
  return mask;
}

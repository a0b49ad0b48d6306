/*
 * Turns text into integers and floating-point values, and integers back into text. The integer
 * reads all end in one parser that reports failure by its return value; the outer functions turn
 * that failure into false, a default or a ConvertError quoting the text. Floating-point text goes
 * through strtod after a check of its characters.
 */
#include "platform/convert.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Parses the whole text; false when it is not a number or does not fit.
// bits: 32 or 64. Decimal must fit the signed range; hexadecimal the unsigned
// range of the width and is then taken as the bit pattern.
bool Parse(std::string_view s, int bits, int64_t& out) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
    neg = s[i] == '-';
    ++i;
  }
  bool hex = false;
  if (i < s.size() && s[i] == '$') {
    hex = true;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    hex = true;
    i += 2;
  } else if (i < s.size() && (s[i] == 'x' || s[i] == 'X')) {
    hex = true;
    ++i;
  }
  // Empty text, blanks alone, or a sign or prefix without digits ends here, so the loop below sees
  // at least one character.
  if (i >= s.size()) return false;
  const uint64_t umax = bits == 32 ? 0xFFFFFFFFull : ~0ull;
  uint64_t v = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    unsigned d;
    if (c >= '0' && c <= '9')
      d = static_cast<unsigned>(c - '0');
    else if (hex && c >= 'a' && c <= 'f')
      d = static_cast<unsigned>(c - 'a' + 10);
    else if (hex && c >= 'A' && c <= 'F')
      d = static_cast<unsigned>(c - 'A' + 10);
    else
      return false;
    const unsigned base = hex ? 16 : 10;
    // Tests before multiplying, so v never wraps. In a 32-bit decimal read with v at 429496729, a
    // next digit of 5 passes and 6 fails.
    if (v > (umax - d) / base) return false;
    v = v * base + d;
  }
  if (hex) {
    int64_t r =
        bits == 32 ? static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(v))) : static_cast<int64_t>(v);
    out = neg ? static_cast<int64_t>(0ull - static_cast<uint64_t>(r)) : r;
    // Negating the smallest value leaves the 32-bit range: "-0x80000000" gives 2147483648 here and
    // is cut back to -2147483648.
    if (bits == 32) out = static_cast<int32_t>(static_cast<uint32_t>(out));
    return true;
  }
  const uint64_t smax = bits == 32 ? 0x7FFFFFFFull : 0x7FFFFFFFFFFFFFFFull;
  if (neg) {
    // The negative side reaches one further than the positive: "-2147483648" fits 32 bits,
    // "2147483648" does not.
    if (v > smax + 1) return false;
    out = static_cast<int64_t>(0ull - v);
  } else {
    if (v > smax) return false;
    out = static_cast<int64_t>(v);
  }
  return true;
}

[[noreturn]] void ThrowInt(std::string_view text) {
  throw ConvertError("'" + std::string(text) + "' は有効な整数値ではありません");
}

}  // namespace

bool TryStrToInt64(std::string_view text, int64_t& value) { return Parse(text, 64, value); }

bool TryStrToInt(std::string_view text, int32_t& value) {
  int64_t v;
  if (!Parse(text, 32, v)) return false;
  value = static_cast<int32_t>(v);
  return true;
}

int32_t StrToInt(std::string_view text) {
  int32_t v;
  if (!TryStrToInt(text, v)) ThrowInt(text);
  return v;
}

int64_t StrToInt64(std::string_view text) {
  int64_t v;
  if (!TryStrToInt64(text, v)) ThrowInt(text);
  return v;
}

// Text that is a number but too large for 32 bits also yields def, not a clamped value.
int32_t StrToIntDef(std::string_view text, int32_t def) {
  int32_t v;
  return TryStrToInt(text, v) ? v : def;
}

int64_t StrToInt64Def(std::string_view text, int64_t def) {
  int64_t v;
  return TryStrToInt64(text, v) ? v : def;
}

double StrToFloat(std::string_view text) {
  std::string s(text);
  size_t b = s.find_first_not_of(" \t");
  size_t e = s.find_last_not_of(" \t");
  std::string core = b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
  bool ok = !core.empty();
  for (char c : core) {
    // strtod by itself would also take "inf", "nan" and hexadecimal, so other characters are
    // refused first.
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) ok = false;
  }
  double v = 0;
  if (ok) {
    errno = 0;
    char* end = nullptr;
    v = std::strtod(core.c_str(), &end);
    // The end check catches leftovers such as the second point in "1.2.3"; errno catches range
    // errors such as "1e999".
    ok = end && *end == '\0' && errno == 0 && std::isfinite(v);
  }
  if (!ok) throw ConvertError("'" + s + "' は有効な浮動小数点数ではありません");
  return v;
}

std::string IntToStr(int64_t value) { return std::to_string(value); }

std::string HexSeed(uint32_t value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08X", value);
  return buf;
}

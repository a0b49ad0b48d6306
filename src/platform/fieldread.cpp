/*
 * Turns the text of form fields into checked numbers and list pieces, and throws ConvertError with
 * a Japanese message quoting the offending text or number when one does not hold. ReadInteger does
 * the parsing for ReadNumberIn and ReadLowDigits, which then test the int64_t it returns, so
 * out-of-range input is rejected before it is narrowed.
 */
#include "platform/fieldread.h"

#include <sstream>

std::string Trimmed(const std::string& text) {
  // Tabs stay, since just ' ' is trimmed. " ab " gives b = 1, e = 2 and length 2; all blanks give
  // npos.
  const size_t b = text.find_first_not_of(' ');
  const size_t e = text.find_last_not_of(' ');
  return b == std::string::npos ? std::string() : text.substr(b, e - b + 1);
}

std::vector<std::string> SplitTrimmed(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::stringstream ss(text);
  // "a,,b" keeps its empty middle piece, but "a," yields just "a" and empty text yields no pieces.
  for (std::string p; std::getline(ss, p, sep);) parts.push_back(Trimmed(p));
  return parts;
}

std::string OutOfRangeMessage(const std::string& text, const char* what, int64_t lo, int64_t hi) {
  return "'" + text + "' は" + what + "の範囲 (" + std::to_string(lo) + "～" + std::to_string(hi) + ") ではありません";
}

void CheckWindow(int64_t min, int64_t max, const WindowBounds& b, const std::string& minText,
                 const std::string& maxText) {
  // A width of 10 accepts 0～9 (9 < 10) and refuses 0～10.
  if (b.lo <= min && min <= max && max <= b.hi && (b.width == 0 || max - min < b.width)) return;
  throw ConvertError("'" + (minText.empty() ? std::to_string(min) : minText) + "～" +
                     (maxText.empty() ? std::to_string(max) : maxText) + "' は" + b.what + "の範囲 (" + b.shown +
                     ") ではありません");
}

const WindowBounds& LowDigitsBounds() {
  static const WindowBounds b{0, 0xFFFF, "日時シードの下位4桁", "0x0000～0xFFFF, 小さい方から"};
  return b;
}

LowDigitsWindow ReadLowDigits(const std::string& lowMin, const std::string& lowMax) {
  const int64_t lo = ReadInteger(lowMin, "下4桁の範囲"), hi = ReadInteger(lowMax, "下4桁の範囲");
  CheckWindow(lo, hi, LowDigitsBounds(), lowMin, lowMax);
  return {static_cast<uint32_t>(lo), static_cast<uint32_t>(hi)};
}

void CheckRange(int64_t v, int64_t lo, int64_t hi, const char* what) {
  if (v < lo || v > hi) throw ConvertError(OutOfRangeMessage(std::to_string(v), what, lo, hi));
}

std::string NotIntegerMessage(const std::string& text, const char* what) {
  return "'" + text + "' は" + what + "として有効な整数値ではありません";
}

int64_t ReadInteger(const std::string& text, const char* what) {
  int64_t v = 0;
  if (!TryStrToInt64(text, v)) throw ConvertError(NotIntegerMessage(text, what));
  return v;
}

int64_t ReadNumberIn(const std::string& text, int64_t lo, int64_t hi, const char* what) {
  const int64_t v = ReadInteger(text, what);
  // Quotes the field as typed, so hexadecimal input is shown back as hexadecimal.
  if (v < lo || v > hi) throw ConvertError(OutOfRangeMessage(text, what, lo, hi));
  return v;
}

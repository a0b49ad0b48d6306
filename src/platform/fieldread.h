#pragma once
// Reading the fields of an input form: trimmed pieces of a list, a choice
// among names, numbers within their range, and the range check of a value
// already read. Every failure is a ConvertError naming the text or value.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/convert.h"

// The text without its leading and trailing spaces.
std::string Trimmed(const std::string& text);

// The pieces of text between the separators, each trimmed.
std::vector<std::string> SplitTrimmed(const std::string& text, char sep);

// "'<text>' は<what>の範囲 (<lo>～<hi>) ではありません".
std::string OutOfRangeMessage(const std::string& text, const char* what, int64_t lo, int64_t hi);

// "'<text>' は<what>として有効な整数値ではありません".
std::string NotIntegerMessage(const std::string& text, const char* what);

// The integer in text (decimal, or hexadecimal with 0x), as StrToInt64 reads
// it; ConvertError naming the field otherwise.
int64_t ReadInteger(const std::string& text, const char* what);
// The same cut to its low 32 bits, as StrToU32 does.
inline uint32_t ReadLow32(const std::string& text, const char* what) {
  return static_cast<uint32_t>(ReadInteger(text, what));
}

// ConvertError naming v unless lo <= v <= hi.
void CheckRange(int64_t v, int64_t lo, int64_t hi, const char* what);

// The number in text within [lo, hi]; ConvertError naming the text otherwise.
int64_t ReadNumberIn(const std::string& text, int64_t lo, int64_t hi, const char* what);

// What a window's two ends may be: lo <= min <= max <= hi and, with a width,
// at most that many values; `shown` says it as the form shows it.
struct WindowBounds {
  int64_t lo = 0, hi = 0;
  std::string what, shown;
  int64_t width = 0;  // 0: any width
};

// The one check of a window's two ends (low digits, frames, delays, dates,
// advances) in every front end: ConvertError "'<min>～<max>' は<what>の範囲
// (<shown>) ではありません" otherwise. The texts are the ends as the user
// wrote them (the numbers themselves when empty).
void CheckWindow(int64_t min, int64_t max, const WindowBounds& b, const std::string& minText = "",
                 const std::string& maxText = "");

// The low four digits of the date seeds a search looks for, read from the
// two fields' texts and checked (0x0000～0xFFFF, the smaller first).
struct LowDigitsWindow {
  uint32_t min = 0, max = 0;
};
const WindowBounds& LowDigitsBounds();
LowDigitsWindow ReadLowDigits(const std::string& lowMin, const std::string& lowMax);

// The index of text among names or among the ASCII words; ConvertError naming
// the text and what it should be otherwise.
template <size_t N>
int Choice(const std::string& text, const std::array<const char*, N>& names, const std::array<const char*, N>& words,
           const char* what) {
  for (size_t i = 0; i < N; ++i)
    if (text == names[i] || text == words[i]) return static_cast<int>(i);
  throw ConvertError("'" + text + "' は" + what + "ではありません");
}

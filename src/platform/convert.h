#pragma once
// Number conversions of every field: decimal, or hexadecimal with "0x"/"0X"
// (also "$" or a lone "x"), an optional leading sign, leading blanks allowed;
// nothing else may follow the digits. Decimal text must fit the signed range
// of the read; hexadecimal text may fill the whole width and is taken as the
// bit pattern, so "0xFFFFFFFF" reads as -1 in a 32-bit read.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// Raised by the strict reads; what() is the Japanese message shown to the user
// (UTF-8), quoting the offending text.
class ConvertError : public std::runtime_error {
 public:
  explicit ConvertError(const std::string& message) : std::runtime_error(message) {}
};

int32_t StrToInt(std::string_view text);                    // throws ConvertError
int64_t StrToInt64(std::string_view text);                  // throws ConvertError
int32_t StrToIntDef(std::string_view text, int32_t def);    // never throws
int64_t StrToInt64Def(std::string_view text, int64_t def);  // never throws
// Tries a 64-bit read; false when the text is no number.
bool TryStrToInt64(std::string_view text, int64_t& value);
bool TryStrToInt(std::string_view text, int32_t& value);

// Decimal floating-point read (hexadecimal is rejected); throws ConvertError.
double StrToFloat(std::string_view text);

// Seeds, PIDs and counters are read as 64-bit values and cut to 32 bits.
inline uint32_t StrToU32(std::string_view text) { return static_cast<uint32_t>(StrToInt64(text)); }

std::string IntToStr(int64_t value);
// "0x%08X"
std::string HexSeed(uint32_t value);

/*
 * Converts between UTF-8 and cp932 through iconv and pads text by its cp932 width. Text of pure
 * ASCII is returned unchanged without opening a converter; the rest goes through one loop that
 * puts a replacement where iconv stops and carries on behind it. The padding functions measure the
 * converted bytes but return UTF-8.
 */
#include "platform/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace cp932 {
namespace {

// One conversion; unconvertible input is replaced and skipped.
std::string Convert(const char* to, const char* from, std::string_view in, std::string_view replacement,
                    size_t skipUnit) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv cannot convert to cp932");
  std::string out;
  out.reserve(in.size() * 2 + 8);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char buf[256];
  while (srcLeft > 0) {
    char* dst = buf;
    size_t dstLeft = sizeof buf;
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buf, static_cast<size_t>(dst - buf));
    if (r == static_cast<size_t>(-1)) {
      // A full buffer is no error: iconv has already moved src and srcLeft past what it converted,
      // so the loop resumes there.
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL: replace one character (or byte) and go on.
      out.append(replacement);
      size_t skip = 1;
      if (skipUnit == 0) {  // UTF-8 input: skip a whole sequence
        unsigned char c = static_cast<unsigned char>(*src);
        skip = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (skip > srcLeft) skip = srcLeft;
        for (size_t k = 1; k < skip; ++k) {
          // Stops at the first byte that is no continuation byte, so a broken sequence does not
          // swallow its neighbour: E3 81 41 skips two bytes and keeps the "A".
          if ((static_cast<unsigned char>(src[k]) & 0xC0) != 0x80) {
            skip = k;
            break;
          }
        }
      } else {
        unsigned char c = static_cast<unsigned char>(*src);
        // Lead bytes of two-byte cp932 characters; such a pair is skipped as one, so it gives one
        // replacement.
        bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        skip = lead && srcLeft >= 2 ? 2 : 1;
      }
      src += skip;
      srcLeft -= skip;
      // Puts the converter back in its initial state before it continues after the skipped input.
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string FromUtf8(std::string_view utf8) {
  bool ascii = true;
  for (char c : utf8) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
  }
  if (ascii) return std::string(utf8);
  return Convert("CP932", "UTF-8", utf8, "?", 0);
}

std::string ToUtf8(std::string_view bytes) {
  bool ascii = true;
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
  }
  if (ascii) return std::string(bytes);
  return Convert("UTF-8", "CP932", bytes, "\xEF\xBF\xBD", 1);
}

size_t Width(std::string_view utf8) { return FromUtf8(utf8).size(); }

// Two kanji take 4 bytes in cp932 but 6 in UTF-8, so a width of 10 adds 6 blanks, not 4.
std::string PadRight(std::string_view utf8, size_t width) {
  size_t w = Width(utf8);
  std::string out(utf8);
  if (w < width) out.append(width - w, ' ');
  return out;
}

std::string PadLeft(std::string_view utf8, size_t width) {
  size_t w = Width(utf8);
  if (w >= width) return std::string(utf8);
  return std::string(width - w, ' ') + std::string(utf8);
}

}  // namespace cp932

#pragma once
// Text in Microsoft's code page 932, the encoding of every output file.
// Source code and widgets hold UTF-8; files hold cp932 bytes.
#include <string>
#include <string_view>

namespace cp932 {
// UTF-8 to cp932 bytes. A character that cp932 lacks becomes '?'.
std::string FromUtf8(std::string_view utf8);
// cp932 bytes to UTF-8. A byte sequence that is not cp932 becomes U+FFFD.
std::string ToUtf8(std::string_view bytes);
// Width of a UTF-8 text in cp932 bytes (what "%-10s" counts).
size_t Width(std::string_view utf8);
// Pads a UTF-8 text with blanks on the right (left) to a cp932 width, as
// "%-Ns" ("%Ns") would; a text already as wide or wider is left as it is.
std::string PadRight(std::string_view utf8, size_t width);
std::string PadLeft(std::string_view utf8, size_t width);
}  // namespace cp932

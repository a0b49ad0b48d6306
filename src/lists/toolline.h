#pragma once
// A line buffer for the list page's smaller tools: fixed-width number fields
// and pre-encoded texts are copied into a block that goes to the sink whole.
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/sink.h"

class ToolLineBuffer {
 public:
  explicit ToolLineBuffer(TextSink& sink) : sink_(sink) {}
  ~ToolLineBuffer() { Flush(); }
  ToolLineBuffer(const ToolLineBuffer&) = delete;
  ToolLineBuffer& operator=(const ToolLineBuffer&) = delete;

  void Put(std::string_view s) {
    std::memcpy(buf_.data() + used_, s.data(), s.size());
    used_ += s.size();
  }
  void PutChar(char c) { buf_[used_++] = c; }
  // Unsigned decimal right-aligned in `width` characters filled with `fill`
  // ("%5u" with ' ', "%05u" with '0'); wider numbers take the room they need.
  void PutDec(uint64_t v, int width, char fill) {
    char tmp[20];
    int n = 0;
    do {
      tmp[n++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v != 0);
    for (int i = n; i < width; ++i) buf_[used_++] = fill;
    while (n > 0) buf_[used_++] = tmp[--n];
  }
  // Eight upper-case hexadecimal digits.
  void PutHex8(uint32_t v) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (int shift = 28; shift >= 0; shift -= 4) buf_[used_++] = kDigits[(v >> shift) & 0xF];
  }
  // Ends a line; the block goes to the sink once it is nearly full.
  void EndLine() {
    buf_[used_++] = '\n';
    if (used_ > kSize - kMaxLine) Flush();
  }
  // Hands the buffered text to the sink; false once the sink has failed.
  bool Flush() {
    if (used_ > 0) sink_.Write(std::string_view(buf_.data(), used_));
    used_ = 0;
    return sink_.Ok();
  }
  bool Failed() const { return !sink_.Ok(); }

 private:
  static constexpr size_t kSize = 1 << 15;
  static constexpr size_t kMaxLine = 256;  // no line of these tools is longer
  TextSink& sink_;
  std::array<char, kSize> buf_;
  size_t used_ = 0;
};

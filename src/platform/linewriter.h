#pragma once
// The writer every list and search formats its lines with: numbers as digits
// without printf, short texts encoded in cp932 once and copied as fixed-size
// blocks, hexadecimal, all into a block that goes to the sink whole. Every put
// checks the room left in the block: a line never runs past it, however long.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/sink.h"

// A short text, at most kCapacity bytes, kept in a block of fixed size so that
// writing it is one copy of a constant length (only `size` bytes count).
struct Piece {
  static constexpr size_t kCapacity = 32;
  char bytes[kCapacity] = {};
  uint8_t size = 0;
  std::string_view View() const { return {bytes, size}; }
};
// A piece of cp932 bytes; throws std::length_error when they do not fit.
Piece PieceOf(std::string_view cp932Bytes);
// A piece of UTF-8 text: encoded to cp932 and padded with blanks on the right
// (PieceLeft: on the left) to `width` bytes, as "%-Ns" ("%Ns") would.
Piece PieceRight(std::string_view utf8, size_t width);
Piece PieceLeft(std::string_view utf8, size_t width);
// The decimal digits of v with blanks (fill ' ') or zeros (fill '0') in
// front up to `width`, as "%Nd" or "%0Nd" of a value >= 0.
Piece PieceDec(uint64_t v, int width, char fill);

// The decimal digits of v, lowest first, into out (room for 20); returns
// their count.
inline int DecimalDigits(uint64_t v, char* out) {
  int n = 0;
  do {
    out[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  return n;
}

class LineWriter {
 public:
  static constexpr size_t kBlock = 1 << 15;

  // The line being written, from Begin to End: a cursor into the writer's
  // block. Keep it a local value, so that the cursor stays in registers; a
  // function that takes it by reference and is not inlined best copies it to
  // a local and back.
  class Line {
   public:
    void Put(char c) {
      Room(1);
      *p_++ = c;
    }
    void Put(std::string_view s) {
      if (static_cast<size_t>(End() - p_) < s.size()) {
        Grow(s.size());
        if (static_cast<size_t>(End() - p_) < s.size()) return writer_->PutPast(s);
      }
      std::memcpy(p_, s.data(), s.size());
      p_ += s.size();
    }
    void Put(const Piece& piece) {
      Room(Piece::kCapacity);
      // Copies of constant length; only size counts. Most pieces fit the
      // first half.
      std::memcpy(p_, piece.bytes, Piece::kCapacity / 2);
      if (piece.size > Piece::kCapacity / 2) {
        std::memcpy(p_ + Piece::kCapacity / 2, piece.bytes + Piece::kCapacity / 2, Piece::kCapacity / 2);
      }
      p_ += piece.size;
    }
    // "%02d" of v < 100.
    void Two(uint32_t v) {
      Room(2);
      std::memcpy(p_, kTwoDigits + 2 * v, 2);
      p_ += 2;
    }
    // "%02d" of v < 100 and the character after it.
    void Two(uint32_t v, char after) {
      Room(3);
      std::memcpy(p_, kTwoDigits + 2 * v, 2);
      p_[2] = after;
      p_ += 3;
    }
    // v right-aligned in `width` characters filled with `fill` (' ' or '0'):
    // "%Nu" / "%0Nu"; a wider number takes the room it needs.
    void Dec(uint64_t v, int width = 0, char fill = ' ') {
      char tmp[20];
      int n = DecimalDigits(v, tmp);
      for (int i = n; i < width; ++i) Put(fill);
      Room(static_cast<size_t>(n));
      while (n > 0) *p_++ = tmp[--n];
    }
    // "%Nd" / "%0Nd" of a signed value.
    void Signed(int64_t v, int width = 0, char fill = ' ') {
      char tmp[20];
      int n = DecimalDigits(v < 0 ? 0ull - static_cast<uint64_t>(v) : static_cast<uint64_t>(v), tmp);
      const int len = n + (v < 0);
      if (fill == ' ')
        for (int i = len; i < width; ++i) Put(' ');
      if (v < 0) Put('-');
      if (fill != ' ')
        for (int i = len; i < width; ++i) Put(fill);
      Room(static_cast<size_t>(n));
      while (n > 0) *p_++ = tmp[--n];
    }
    // "%-Nd"
    void SignedLeft(int64_t v, int width) {
      char tmp[20];
      const int len = DecimalDigits(v < 0 ? 0ull - static_cast<uint64_t>(v) : static_cast<uint64_t>(v), tmp) + (v < 0);
      Signed(v);
      for (int i = len; i < width; ++i) Put(' ');
    }
    // Eight upper-case hexadecimal digits ("%08X").
    void Hex8(uint32_t v) {
      Room(8);
      // Spread the eight nibbles over eight bytes and turn each into its
      // digit: '0' + n, and 7 more for 'A'-'F'.
      uint64_t x = v;
      x = (x | (x << 16)) & 0x0000FFFF0000FFFFull;
      x = (x | (x << 8)) & 0x00FF00FF00FF00FFull;
      x = (x | (x << 4)) & 0x0F0F0F0F0F0F0F0Full;
      const uint64_t letters = ((x + 0x0606060606060606ull) >> 4) & 0x0101010101010101ull;
      x += 0x3030303030303030ull + letters * 7;
      x = __builtin_bswap64(x);  // the highest nibble at the lowest address
      std::memcpy(p_, &x, 8);
      p_ += 8;
    }
    // "0x%08X"
    void Hex8Prefixed(uint32_t v) {
      Room(10);
      *p_++ = '0';
      *p_++ = 'x';
      Hex8(v);
    }

   private:
    friend class LineWriter;
    Line(LineWriter* w, char* p, char* end) : writer_(w), p_(p), limit_(end - Piece::kCapacity) {}
    char* End() const { return limit_ + Piece::kCapacity; }
    // Room for n more bytes; up to a piece's size, one comparison.
    void Room(size_t n) {
      if (n <= Piece::kCapacity) {
        if (p_ > limit_) Grow(Piece::kCapacity);
      } else if (static_cast<size_t>(End() - p_) < n) {
        Grow(n);
      }
    }
    void Grow(size_t n) { p_ = writer_->MakeRoom(p_, n); }

    LineWriter* writer_;
    char* p_;
    char* limit_;  // a piece's size before the block's end
  };

  // A small `handOverAt` lets a failed sink be noticed after a few lines; 0
  // hands every line over as it ends.
  explicit LineWriter(TextSink& sink, size_t handOverAt = kBlock - 256);
  // The same in the caller's storage, for a writer made per call (no
  // allocation when it holds at least kMinBlock bytes).
  static constexpr size_t kMinBlock = 4 * Piece::kCapacity;
  LineWriter(TextSink& sink, char* block, size_t size, size_t handOverAt);
  ~LineWriter() { Flush(); }
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;

  Line Begin() { return Line(this, p_, end_); }
  // Ends the line with its line end ('\n', or CR LF for a sink that stores
  // CR LF); the block goes to the sink once it holds `handOverAt` bytes.
  void End(Line& line) {
    line.Room(2);
    line.p_[0] = '\r';
    line.p_[crlf_] = '\n';  // over the '\r' unless the line ends in CR LF
    line.p_ += 1 + crlf_;
    ++lines_;
    lastLine_ = line_;
    lastSize_ = static_cast<size_t>(line.p_ - line_);
    p_ = line_ = line.p_;
    if (static_cast<size_t>(p_ - block_) >= handOverAt_) Flush();
  }
  // A line begun and never ended is dropped.
  // Bytes outside of any line (a header with its own '\n' line ends; for a
  // sink that stores CR LF each becomes CR LF, and a CR LF stays as it is).
  void Put(std::string_view bytes);
  // The bytes of the line ended last, its line end included, valid up to the
  // next Begin.
  std::string_view LastLine() const { return {lastLine_, lastSize_}; }
  // Hands everything written so far to the sink; false once the sink has
  // failed.
  bool Flush();
  // False once the sink has failed (known at the writer's last hand-over).
  bool Ok() const { return ok_; }

 private:
  static const char kTwoDigits[201];
  // Room for n more bytes after p, the end of the line begun: the ended lines
  // go to the sink and the line begun moves to the block's start. Returns
  // where p went.
  char* MakeRoom(char* p, size_t n);
  // A text longer than the block, put after what the line begun holds.
  void PutPast(std::string_view s);

  // Hands bytes over with the line ends they hold.
  void HandOver(const char* from, size_t size, uint64_t lines) {
    sink_.WriteStored(std::string_view(from, size), lines);
    ok_ = sink_.Ok();
  }

  TextSink& sink_;
  const bool crlf_;     // lines end in CR LF, as the sink stores them
  uint64_t lines_ = 0;  // line ends not yet handed over
  size_t handOverAt_;
  std::unique_ptr<char[]> owned_;
  char* block_;
  char* p_;
  char* end_;
  char* line_;      // where the line begun starts
  char* lastLine_;  // where the line ended last starts
  size_t lastSize_ = 0;
  bool ok_ = true;
};

// A decimal number that mostly counts up by one, as the first column of a
// list does: put with v one above the last value, only its last digit
// changes. At least `width` digits, zero-filled ("%0Nd" of v >= 0).
class DecimalCounter {
 public:
  explicit DecimalCounter(int width) : width_(width) {}
  void Put(LineWriter::Line& line, uint64_t v) {
    if (v == last_ + 1 && lastDigit_ != '9' && lastDigit_ != 0) {
      ++lastDigit_;
    } else {
      Carry(v);
    }
    last_ = v;
    // The leading digits change once in ten numbers: their copy does not wait
    // on a store just made.
    line.Put(head_);
    line.Put(lastDigit_);
  }

 private:
  void Carry(uint64_t v);
  int width_;
  uint64_t last_ = 0;
  Piece head_;          // all digits but the last
  char lastDigit_ = 0;  // 0 before the first number
};

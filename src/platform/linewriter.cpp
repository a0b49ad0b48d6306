/*
 * Gathers formatted lines in one block of memory and passes them to a TextSink in runs, together
 * with the number of line ends. A Line advances its own copy of the cursor, which End or the
 * writer's Put stores back. When the block runs short, MakeRoom hands over the ended lines and
 * slides the begun one to the front, so bytes reach the sink in the order they were put.
 */
#include "platform/linewriter.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/cp932.h"

Piece PieceOf(std::string_view cp932Bytes) {
  if (cp932Bytes.size() > Piece::kCapacity) throw std::length_error("text too long for a piece");
  Piece p;
  std::memcpy(p.bytes, cp932Bytes.data(), cp932Bytes.size());
  p.size = static_cast<uint8_t>(cp932Bytes.size());
  return p;
}

Piece PieceRight(std::string_view utf8, size_t width) { return PieceOf(cp932::FromUtf8(cp932::PadRight(utf8, width))); }
Piece PieceLeft(std::string_view utf8, size_t width) { return PieceOf(cp932::FromUtf8(cp932::PadLeft(utf8, width))); }

Piece PieceDec(uint64_t v, int width, char fill) {
  char tmp[20];
  const int n = DecimalDigits(v, tmp);
  // Width 3, v 7 and fill '0' give "007"; a number wider than width gets no fill and is not cut.
  std::string s(static_cast<size_t>(width > n ? width - n : 0), fill);
  for (int i = n - 1; i >= 0; --i) s += tmp[i];
  return PieceOf(s);
}

// Rebuilds all digits: width 3 and v 10 give head_ "01" and lastDigit_ '0', which Put then raises
// alone up to '9'.
void DecimalCounter::Carry(uint64_t v) {
  char tmp[20];
  const int n = DecimalDigits(v, tmp);
  const int all = n > width_ ? n : width_;
  head_.size = static_cast<uint8_t>(all - 1);
  for (int i = 0; i < all; ++i) {
    const char digit = i < all - n ? '0' : tmp[all - 1 - i];
    if (i < all - 1) {
      head_.bytes[i] = digit;
    } else {
      lastDigit_ = digit;
    }
  }
}

const char LineWriter::kTwoDigits[201] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

LineWriter::LineWriter(TextSink& sink, size_t handOverAt)
    : sink_(sink),
      crlf_(sink.StoresCrLf()),
      handOverAt_(std::min(handOverAt, kBlock)),
      owned_(new char[kBlock]),
      block_(owned_.get()) {
  p_ = line_ = lastLine_ = block_;
  end_ = block_ + kBlock;
}

LineWriter::LineWriter(TextSink& sink, char* block, size_t size, size_t handOverAt)
    : sink_(sink), crlf_(sink.StoresCrLf()), handOverAt_(std::min(handOverAt, size)), block_(block) {
  // A Line's limit_ lies one piece before the block's end, so a block this small is replaced by an
  // owned one.
  if (size < kMinBlock) {
    owned_.reset(new char[kMinBlock]);
    block_ = owned_.get();
    size = kMinBlock;
  }
  p_ = line_ = lastLine_ = block_;
  end_ = block_ + size;
}

void LineWriter::Put(std::string_view bytes) {
  Line l = Begin();
  size_t from = 0;
  for (;;) {
    const size_t at = bytes.find('\n', from);
    if (at == std::string_view::npos) {
      l.Put(bytes.substr(from));
      break;
    }
    ++lines_;
    if (!crlf_ || (at > 0 && bytes[at - 1] == '\r')) {
      l.Put(bytes.substr(from, at + 1 - from));
    } else {
      l.Put(bytes.substr(from, at - from));
      l.Put(std::string_view("\r\n"));
    }
    from = at + 1;
  }
  p_ = line_ = l.p_;
}

bool LineWriter::Flush() {
  char* const block = block_;
  // The block can be empty with line ends still pending, after a text that went past it; their
  // count must reach the sink too.
  if (p_ > block || lines_ > 0) {
    HandOver(block, static_cast<size_t>(p_ - block), lines_);
    lines_ = 0;
    p_ = line_ = block;
  }
  ok_ = sink_.Ok();
  return ok_;
}

char* LineWriter::MakeRoom(char* p, size_t n) {
  char* const block = block_;
  if (line_ > block) {
    HandOver(block, static_cast<size_t>(line_ - block), lines_);
    lines_ = 0;
    const size_t begun = static_cast<size_t>(p - line_);
    // The begun line may be longer than the gap it moves over, so the ranges can overlap.
    std::memmove(block, line_, begun);
    p = block + begun;
  }
  p_ = line_ = block;
  if (static_cast<size_t>(end_ - p) < n) {
    // A line longer than the block: what it holds so far goes over as well.
    HandOver(block, static_cast<size_t>(p - block), 0);
    p = block;
  }
  return p;
}

// A Line gets here only after MakeRoom has emptied the block, so s keeps its place in the order.
void LineWriter::PutPast(std::string_view s) { HandOver(s.data(), s.size(), 0); }

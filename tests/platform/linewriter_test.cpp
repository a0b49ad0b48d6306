// The line writer against printf, and what it hands to the sink: whole,
// in order, however the lines meet the block's end.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>

#include "platform/cp932.h"
#include "platform/linewriter.h"

namespace {

std::string Printf(const char* format, auto... values) {
  char buf[256];
  std::snprintf(buf, sizeof buf, format, values...);
  return buf;
}

// Every write the sink gets, kept apart; with `crlf`, a sink that stores
// CR LF and takes its lines so ended, counting the line ends it is told of.
class RecordingSink final : public TextSink {
 public:
  explicit RecordingSink(bool crlf = false) : crlf_(crlf) {}
  void Write(std::string_view bytes) override {
    EXPECT_FALSE(crlf_) << "text with '\\n' line ends given to a sink that takes them ended";
    Record(bytes);
  }
  bool Ok() const override { return ok_; }
  bool StoresCrLf() const override { return crlf_; }
  void WriteStored(std::string_view bytes, uint64_t n) override {
    if (!crlf_) return Write(bytes);
    Record(bytes);
    lines += n;
  }
  std::vector<std::string> writes;
  std::string text;
  uint64_t lines = 0;
  size_t failAfter = SIZE_MAX;

 private:
  void Record(std::string_view bytes) {
    writes.emplace_back(bytes);
    text.append(bytes);
    ok_ = ok_ && text.size() < failAfter;
  }
  const bool crlf_;
  bool ok_ = true;
};

TEST(LineWriter, NumbersAsPrintfWritesThem) {
  std::mt19937 rng(7);
  std::vector<uint32_t> values = {0, 1, 9, 10, 0x9F, 0xA0, 0xFF, 99999, 100000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
  for (int i = 0; i < 2000; ++i) values.push_back(rng() >> (rng() % 32));
  StringSink sink;
  std::string expected;
  {
    LineWriter w(sink);
    for (uint32_t v : values) {
      const auto s = static_cast<int32_t>(v);
      LineWriter::Line l = w.Begin();
      l.Hex8(v);
      l.Hex8Prefixed(v);
      l.Dec(v);
      l.Dec(v, 6, '0');
      l.Dec(v, 11, ' ');
      l.Signed(s);
      l.Signed(s, 12, ' ');
      l.Signed(s, 12, '0');
      l.SignedLeft(s, 12);
      l.Put('|');
      l.Two(v % 100);
      w.End(l);
      expected += Printf("%08X0x%08X%u%06u%11u%d%12d%012d%-12d|%02u\n", v, v, v, v, v, s, s, s, s, v % 100);
    }
    LineWriter::Line l = w.Begin();
    l.Dec(UINT64_MAX);
    l.Signed(INT64_MIN);
    w.End(l);
    expected += Printf("%" PRIu64 "%" PRId64 "\n", UINT64_MAX, INT64_MIN);
  }
  EXPECT_EQ(sink.text, expected);
}

TEST(LineWriter, PiecesPadAsPrintfAndRefuseLongTexts) {
  EXPECT_EQ(PieceRight("がんばりや", 12).View(), cp932::FromUtf8(cp932::PadRight("がんばりや", 12)));
  EXPECT_EQ(PieceLeft("特性１", 8).View(), cp932::FromUtf8("  特性１"));
  EXPECT_EQ(PieceLeft("特性１", 4).View(), cp932::FromUtf8("特性１"));  // wider than the field: as it is
  EXPECT_EQ(PieceDec(42, 6, ' ').View(), "    42");
  EXPECT_EQ(PieceDec(42, 6, '0').View(), "000042");
  EXPECT_EQ(PieceOf(std::string(32, 'x')).size, 32);
  EXPECT_THROW(PieceOf(std::string(33, 'x')), std::length_error);
}

TEST(LineWriter, CounterCountsUpAndJumps) {
  std::vector<uint64_t> values = {5, 0, 6};
  for (uint64_t v = 0; v <= 1'000'100; ++v) values.push_back(v);
  for (uint64_t v : {99ull, 100ull, 9ull, 10ull, 12345678901ull, 12345678902ull}) values.push_back(v);
  StringSink sink;
  std::string expected;
  {
    LineWriter w(sink);
    DecimalCounter c(6);
    for (uint64_t v : values) {
      LineWriter::Line l = w.Begin();
      c.Put(l, v);
      w.End(l);
      expected += Printf("%06" PRIu64 "\n", v);
    }
  }
  EXPECT_EQ(sink.text, expected);
}

// Lines of every length up to beyond the block, in pieces, texts and
// characters: the sink gets them whole and in order, and the line ended last
// reads back whole when it fits the block, also when it began near the
// block's end and had to move. A sink that stores CR LF gets the lines so
// ended, told how many line ends it got; text put between lines has its
// '\n' ended so too, a CR LF left as it is.
TEST(LineWriter, LinesStayWholeAcrossTheBlockAndBeyondIt) {
  std::mt19937 rng(11);
  const Piece dash = PieceOf("--");
  for (const bool crlf : {false, true}) {
    for (size_t handOver : {size_t{1}, size_t{1000}, LineWriter::kBlock}) {
      const std::string end = crlf ? "\r\n" : "\n";
      RecordingSink sink(crlf);
      std::string expected = "head" + end + "ended" + end;
      {
        LineWriter w(sink, handOver);
        w.Put("head\nended\r\n");
        if (!crlf) expected = "head\nended\r\n";
        for (int i = 0; i < 600; ++i) {
          const size_t len = i % 50 == 49 ? LineWriter::kBlock + rng() % 5000 : rng() % 300;
          std::string line;
          LineWriter::Line l = w.Begin();
          while (line.size() < len) {
            switch (rng() % 4) {
              case 0: {
                const std::string s(rng() % 70, static_cast<char>('a' + rng() % 26));
                l.Put(s);
                line += s;
                break;
              }
              case 1:
                l.Put(dash);
                line += "--";
                break;
              case 2:
                l.Hex8(static_cast<uint32_t>(line.size()));
                line += Printf("%08X", static_cast<unsigned>(line.size()));
                break;
              default: {
                const char c = static_cast<char>('A' + rng() % 26);
                l.Put(c);
                line += c;
              }
            }
          }
          w.End(l);
          line += end;
          expected += line;
          if (line.size() <= LineWriter::kBlock) {
            ASSERT_EQ(w.LastLine(), line) << i;
          }
        }
        // A line begun and not ended is left out.
        LineWriter::Line dropped = w.Begin();
        dropped.Put("never ended");
      }
      EXPECT_TRUE(sink.text == expected) << handOver << " " << crlf;
      EXPECT_GT(sink.writes.size(), 20u);
      EXPECT_EQ(sink.lines, crlf ? 602u : 0u);
    }
  }
}

// The writer tells a failed sink at its next hand-over.
TEST(LineWriter, AFailedSinkIsToldAtTheHandOver) {
  RecordingSink sink;
  sink.failAfter = 50;
  LineWriter w(sink, 100);
  int lines = 0;
  while (w.Ok() && lines < 1000) {
    LineWriter::Line l = w.Begin();
    l.Put(std::string(30, 'x'));
    w.End(l);
    ++lines;
  }
  EXPECT_EQ(lines, 4);  // 124 bytes went over in one hand-over
  EXPECT_FALSE(w.Flush());
}

}  // namespace

#include "timing/timing.h"

#include "core/chatot.h"
#include "core/mt.h"
#include "core/prng.h"
#include "platform/convert.h"
#include "platform/fieldread.h"

namespace {

std::string Two(int v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

std::string Signed(int64_t v) {
  std::string s = std::to_string(v);
  if (v > 0) s.insert(s.begin(), '+');
  return s;
}

// Days since 2000/01/01 and back (proleptic Gregorian).
int64_t DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 730425;  // 730425: days from 0000/03/01 to 2000/01/01
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 730425;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

}  // namespace

DateTime AddSeconds(const DateTime& t, int64_t seconds) {
  int64_t s = (DaysFromCivil(t.year, t.month, t.day) * 24 + t.hour) * 3600 + t.minute * 60 + t.second + seconds;
  int64_t days = s / 86400;
  s %= 86400;
  if (s < 0) {
    s += 86400;
    --days;
  }
  DateTime r;
  CivilFromDays(days, r.year, r.month, r.day);
  r.hour = static_cast<int>(s / 3600);
  r.minute = static_cast<int>(s / 60 % 60);
  r.second = static_cast<int>(s % 60);
  return r;
}

std::string DateText(const DateTime& t) { return std::to_string(t.year) + "/" + Two(t.month) + "/" + Two(t.day); }
std::string TimeText(const DateTime& t) { return Two(t.hour) + ":" + Two(t.minute) + ":" + Two(t.second); }

// ---- Coin flips --------------------------------------------------------------

uint32_t CoinFlipBits(uint32_t seed) {
  uint32_t out[kFlipCount];
  MtFirstOutputs(seed, out, kFlipCount);
  uint32_t bits = 0;
  for (int i = 0; i < kFlipCount; ++i) bits |= (out[i] & 1u) << i;
  return bits;
}

std::string FlipText(uint32_t bits, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += (bits >> i & 1u) ? "表" : "裏";
  return s;
}

FlipPattern ParseFlips(const std::string& text) {
  FlipPattern p;
  const auto bad = [&] {
    return ConvertError("'" + text + "' はコインの表裏 (表/裏 または H/T、20回まで) ではありません");
  };
  for (size_t i = 0; i < text.size();) {
    int flip = -1;
    size_t len = 1;
    const char c = text[i];
    if (c == ' ' || c == ',' || c == '\t') {
      ++i;
      continue;
    }
    if (c == 'H' || c == 'h')
      flip = 1;
    else if (c == 'T' || c == 't')
      flip = 0;
    else if (text.compare(i, 3, "表") == 0)
      flip = 1, len = 3;
    else if (text.compare(i, 3, "裏") == 0)
      flip = 0, len = 3;
    else if (text.compare(i, 3, "　") == 0)
      len = 3;  // a full-width blank
    else
      throw bad();
    i += len;
    if (flip < 0) continue;
    if (p.count == kFlipCount) throw bad();
    p.bits |= static_cast<uint32_t>(flip) << p.count;
    ++p.count;
  }
  if (p.count == 0) throw bad();
  return p;
}

// ---- Seed to times -----------------------------------------------------------

namespace {

// Calls row(month, day, minute, second) for every time of the year whose
// month, day, minute and second give the seed's upper byte, in date and
// minute order, within the request's narrowing.
template <typename Row>
void ForEachTime(const SeedToTimeRequest& r, Row row) {
  const uint32_t ab = r.seed >> 24;
  for (int m = 1; m <= 12; ++m) {
    if (r.month && m != r.month) continue;
    const int days = DaysOfMonth(r.year, m);
    for (int d = 1; d <= days; ++d) {
      if (r.day && d != r.day) continue;
      // minute + second must be (AB - month * day) mod 256; at most 118.
      const int sum = static_cast<int>((ab - static_cast<uint32_t>(m * d)) & 0xFF);
      if (sum > 118) continue;
      for (int minute = 0; minute < 60; ++minute) {
        const int second = sum - minute;
        if (second < 0) break;
        if (second > 59) continue;
        if (r.second >= 0 && second != r.second) continue;
        row(m, d, minute, second);
      }
    }
  }
}

// The hour a seed's time has and the delay it takes in year (an hour byte
// above 23 is hour 23 with the rest carried into the delay).
void HourAndDelay(uint32_t seed, int year, int& hour, int64_t& delay) {
  const uint32_t cd = (seed >> 16) & 0xFF;
  const int64_t efgh = seed & 0xFFFF;
  hour = cd > 23 ? 23 : static_cast<int>(cd);
  delay = efgh + 2000 - year + (cd > 23 ? static_cast<int64_t>(cd - 23) * 0x10000 : 0);
}

}  // namespace

void SeedToTimesInto(const SeedToTimeRequest& r, SeedToTimeResult& res) {
  res.rows.clear();
  res.negativeDelay = false;
  HourAndDelay(r.seed, r.year, res.hour, res.delay);
  if (res.delay < 0) {
    res.negativeDelay = true;
    res.summary = std::to_string(r.year) + "年ではこのシードになる時刻がありません (待ち時間が " +
                  std::to_string(res.delay) + " になります)";
    return;
  }
  // Counted first, so that the rows take one block of memory of the right
  // size (none at all when the caller's result already has room).
  size_t count = 0;
  ForEachTime(r, [&count](int, int, int, int) { ++count; });
  res.rows.reserve(count);
  TimeRow row;
  row.delay = res.delay;
  row.seed = r.seed;
  row.flips = CoinFlipBits(r.seed);
  ForEachTime(r, [&](int m, int d, int minute, int second) {
    row.time = {r.year, m, d, res.hour, minute, second};
    res.rows.push_back(row);
  });
  res.summary = std::to_string(res.rows.size()) + "件 (時 " + std::to_string(res.hour) + ", 待ち時間 " +
                std::to_string(res.delay) + ")";
}

SeedToTimeResult SeedToTimes(const SeedToTimeRequest& r) {
  SeedToTimeResult res;
  SeedToTimesInto(r, res);
  return res;
}

const std::vector<TableColumn<TimeRow>>& TimeColumns() {
  static const std::vector<TableColumn<TimeRow>> cols = {
      {"日付", [](const TimeRow& r) { return DateText(r.time); },
       [](const TimeRow& r) { return int64_t{r.time.month} * 100 + r.time.day; }},
      {"時刻", [](const TimeRow& r) { return TimeText(r.time); },
       [](const TimeRow& r) { return int64_t{r.time.hour} * 3600 + r.time.minute * 60 + r.time.second; }},
      {"待ち時間", [](const TimeRow& r) { return std::to_string(r.delay); }, [](const TimeRow& r) { return r.delay; }},
      {"シード", [](const TimeRow& r) { return HexSeed(r.seed); }, [](const TimeRow& r) { return int64_t{r.seed}; }},
      {"コイン", [](const TimeRow& r) { return FlipText(r.flips); }},
  };
  return cols;
}

std::vector<DateSeedRow> DateSeedRows(const std::vector<DateSeedChoice>& choices, int year) {
  std::vector<DateSeedRow> rows;
  rows.reserve(choices.size());
  for (const DateSeedChoice& c : choices) {
    DateSeedRow row{c};
    HourAndDelay(c.seed, year, row.hour, row.delay);
    rows.push_back(row);
  }
  return rows;
}

const std::vector<TableColumn<DateSeedRow>>& DateSeedColumns() {
  static const std::vector<TableColumn<DateSeedRow>> cols = {
      {"逆算回数", [](const DateSeedRow& r) { return std::to_string(r.choice.frames); },
       [](const DateSeedRow& r) { return r.choice.frames; }},
      {"日時のシード", [](const DateSeedRow& r) { return HexSeed(r.choice.seed); },
       [](const DateSeedRow& r) { return int64_t{r.choice.seed}; }},
      {"時", [](const DateSeedRow& r) { return std::to_string(r.hour); },
       [](const DateSeedRow& r) { return int64_t{r.hour}; }},
      {"時間帯", [](const DateSeedRow& r) { return std::string(kDayPartNames[DsDayPart(r.hour)]); },
       [](const DateSeedRow& r) { return int64_t{DsDayPart(r.hour)}; }},
      {"待ち時間", [](const DateSeedRow& r) { return std::to_string(r.delay); },
       [](const DateSeedRow& r) { return r.delay; }},
      {"元のシード", [](const DateSeedRow& r) { return HexSeed(r.choice.from); },
       [](const DateSeedRow& r) { return int64_t{r.choice.from}; }},
  };
  return cols;
}

// ---- Calibration -------------------------------------------------------------

namespace {

bool InClockYears(const DateTime& t) { return t.year >= kMinYear && t.year <= kMaxYear; }

// The rows around the target into `rows`, whose memory is kept (a wider grid
// after a narrower one grows it once), without those the handheld cannot be
// set to: a delay below 0 or a date outside its years. `left` counts those.
void Grid(const CalibrationRequest& r, int secondRange, int delayRange, std::vector<GridRow>& rows, int64_t& left) {
  rows.clear();
  rows.reserve(static_cast<size_t>((2 * secondRange + 1) * (2 * delayRange + 1)));
  left = 0;
  for (int64_t dd = -delayRange; dd <= delayRange; ++dd) {
    const int64_t delay = r.delay + dd;
    for (int ds = -secondRange; ds <= secondRange; ++ds) {
      GridRow g;
      g.time = AddSeconds(r.target, ds);
      if (delay < 0 || !InClockYears(g.time)) {
        ++left;
        continue;
      }
      g.secondOffset = ds;
      g.delayOffset = dd;
      g.delay = delay;
      g.seed = InitialSeed(g.time, delay);
      g.flips = CoinFlipBits(g.seed);
      g.target = ds == 0 && dd == 0;
      rows.push_back(g);
    }
  }
}

std::string LeftOutNote(int64_t left) {
  return "待ち時間が 0 未満か、日付が " + std::to_string(kMinYear) + "～" + std::to_string(kMaxYear) + "年の外になる " +
         std::to_string(left) + " 行は表に入れていません";
}

bool MarkHits(const CalibrationRequest& r, std::vector<GridRow>& rows) {
  bool any = false;
  for (GridRow& g : rows) {
    g.hit = r.hitSeed ? g.seed == *r.hitSeed : r.flips->Matches(g.flips);
    any |= g.hit;
  }
  return any;
}

}  // namespace

namespace {

// The hits of the grid and where to aim next; a hit whose aim the handheld
// cannot be set to is told, not proposed.
void ProposeAims(const CalibrationRequest& r, CalibrationResult& res, std::vector<std::string>& unreachable) {
  for (const GridRow& g : res.rows) {
    if (!g.hit) continue;
    CalibrationHit h;
    h.secondOffset = g.secondOffset;
    h.delayOffset = g.delayOffset;
    h.aimTime = AddSeconds(r.target, -g.secondOffset);
    h.aimDelay = r.delay - g.delayOffset;
    if (h.aimDelay < 0 || !InClockYears(h.aimTime)) {
      unreachable.push_back("秒 " + Signed(h.secondOffset) + ", 待ち時間 " + Signed(h.delayOffset) +
                            " のずれ → 合わせる先が待ち時間 0 未満か " + std::to_string(kMinYear) + "～" +
                            std::to_string(kMaxYear) + "年の外になるため狙えません");
      continue;
    }
    res.hits.push_back(h);
  }
}

void CheckCalibration(const CalibrationRequest& r) {
  if (r.secondRange < 0 || r.secondRange > kMaxSecondRange)
    throw ConvertError("'" + std::to_string(r.secondRange) + "' は秒の幅 (0～60) ではありません");
  if (r.delayRange < 0 || r.delayRange > kMaxDelayRange)
    throw ConvertError("'" + std::to_string(r.delayRange) + "' は待ち時間の幅 (0～10000) ではありません");
  if (r.delay < 0 || r.delay > kMaxDelay)
    throw ConvertError("'" + std::to_string(r.delay) + "' は待ち時間として使えません");
  if (!InClockYears(r.target))
    throw ConvertError("'" + std::to_string(r.target.year) + "' は年 (" + std::to_string(kMinYear) + "～" +
                       std::to_string(kMaxYear) + ") ではありません");
}

}  // namespace

CalibrationResult Calibrate(const CalibrationRequest& r) {
  CheckCalibration(r);
  CalibrationResult res;
  int64_t left = 0;
  Grid(r, r.secondRange, r.delayRange, res.rows, left);
  if (!r.flips && !r.hitSeed) {
    if (left > 0) res.messages.push_back(LeftOutNote(left));
    return res;
  }
  if (!MarkHits(r, res.rows)) {
    const int sr = std::max(r.secondRange, kWideSecondRange);
    const int dr = std::max(r.delayRange, kWideDelayRange);
    if (sr != r.secondRange || dr != r.delayRange) {
      Grid(r, sr, dr, res.rows, left);
      res.widened = true;
      MarkHits(r, res.rows);
    }
  }
  std::vector<std::string> unreachable;
  ProposeAims(r, res, unreachable);
  const std::string what =
      r.hitSeed ? "シード " + HexSeed(*r.hitSeed) : "コイン " + FlipText(r.flips->bits, r.flips->count);
  if (res.hits.empty() && unreachable.empty()) {
    const int sr = std::max(r.secondRange, kWideSecondRange);
    const int dr = std::max(r.delayRange, kWideDelayRange);
    res.messages.push_back(what + " に一致する行はありません (秒 ±" + std::to_string(sr) + ", 待ち時間 ±" +
                           std::to_string(dr) + " まで調べました)");
  } else {
    res.messages.push_back(what + " に一致する行: " + std::to_string(res.hits.size() + unreachable.size()) + "件" +
                           (res.widened ? " (範囲を広げて調べました)" : ""));
  }
  for (const CalibrationHit& h : res.hits) {
    res.messages.push_back("秒 " + Signed(h.secondOffset) + ", 待ち時間 " + Signed(h.delayOffset) + " のずれ → 次は " +
                           DateText(h.aimTime) + " " + TimeText(h.aimTime) + ", 待ち時間 " +
                           std::to_string(h.aimDelay) + " を狙う");
  }
  res.messages.insert(res.messages.end(), unreachable.begin(), unreachable.end());
  if (left > 0) res.messages.push_back(LeftOutNote(left));
  return res;
}

const std::vector<TableColumn<GridRow>>& GridColumns() {
  static const std::vector<TableColumn<GridRow>> cols = {
      {"印", [](const GridRow& r) { return std::string(r.target ? "目標" : "") + (r.hit ? "一致" : ""); }},
      {"秒ずれ", [](const GridRow& r) { return Signed(r.secondOffset); },
       [](const GridRow& r) { return int64_t{r.secondOffset}; }},
      {"待ち時間ずれ", [](const GridRow& r) { return Signed(r.delayOffset); },
       [](const GridRow& r) { return r.delayOffset; }},
      {"日付", [](const GridRow& r) { return DateText(r.time); },
       [](const GridRow& r) { return int64_t{r.time.year} * 10000 + r.time.month * 100 + r.time.day; }},
      {"時刻", [](const GridRow& r) { return TimeText(r.time); },
       [](const GridRow& r) { return int64_t{r.time.hour} * 3600 + r.time.minute * 60 + r.time.second; }},
      {"待ち時間", [](const GridRow& r) { return std::to_string(r.delay); }, [](const GridRow& r) { return r.delay; }},
      {"シード", [](const GridRow& r) { return HexSeed(r.seed); }, [](const GridRow& r) { return int64_t{r.seed}; }},
      {"コイン", [](const GridRow& r) { return FlipText(r.flips); }},
  };
  return cols;
}

// ---- Chatot ------------------------------------------------------------------

std::vector<ChatotRow> ChatotFrames(const ChatotRequest& r) {
  CheckWindow(r.from, r.to, {1, kMaxChatotFrame, "フレーム", "1以上, 100万フレームまで", kMaxChatotRows});
  const int64_t count = r.to - r.from + 1;
  std::vector<ChatotRow> rows;
  rows.reserve(static_cast<size_t>(count));
  uint32_t s = JumpAhead(r.seed, static_cast<uint32_t>(r.from));
  for (int64_t i = 0; i < count; ++i, s = NextSeed(s)) {
    ChatotRow row;
    row.frame = r.from + i;
    row.seed = s;
    // Heard while the game stands at s: the draw after it.
    row.pitch = ChatotPitch(DrawOf(NextSeed(s)));
    row.band = ChatotBand(row.pitch);
    rows.push_back(row);
  }
  return rows;
}

std::vector<int> ParseBands(const std::string& text) {
  std::vector<int> bands;
  std::string word;
  const auto flush = [&] {
    if (word.empty()) return;
    int band = -1;
    std::string upper = word;
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (int b = 0; b < 5; ++b)
      if (word == kChatotBandNames[b] || upper == kChatotBandLetters[b]) band = b;
    if (band < 0)
      throw ConvertError("'" + word + "' はペラップの音程 (低 やや低 中 やや高 高 / L ML M MH H) ではありません");
    bands.push_back(band);
    word.clear();
  };
  for (size_t i = 0; i < text.size();) {
    if (text[i] == ' ' || text[i] == ',' || text[i] == '\t') {
      flush();
      ++i;
    } else if (text.compare(i, 3, "　") == 0 || text.compare(i, 3, "、") == 0) {
      flush();
      i += 3;
    } else {
      word += text[i++];
    }
  }
  flush();
  if (bands.empty()) throw ConvertError("'" + text + "' に音程がありません");
  return bands;
}

std::vector<ChatotMatch> FindChatot(const ChatotFindRequest& r) {
  CheckWindow(r.from, r.to, {1, kMaxChatotFrame, "フレーム", "1以上, 1億フレームまで", kMaxChatotSearch});
  if (r.bands.empty()) throw ConvertError("'' に音程がありません");
  const size_t n = r.bands.size();
  std::vector<ChatotMatch> out;
  // A ring of the last n bands heard, oldest first at pos.
  std::vector<int> ring(n, -1);
  uint32_t s = JumpAhead(r.seed, static_cast<uint32_t>(r.from));
  size_t pos = 0;
  // The range ends at most at 2^32 and the sequence is short: no overflow.
  const int64_t last = r.to + static_cast<int64_t>(n) - 1;
  // k is the frame the game stands at when it plays a cry; the cry takes the
  // draw that moves it to frame k + 1.
  for (int64_t k = r.from; k <= last; ++k) {
    s = NextSeed(s);
    ring[pos] = ChatotBand(ChatotPitch(DrawOf(s)));
    pos = (pos + 1) % n;
    const int64_t start = k - static_cast<int64_t>(n) + 1;
    if (start < r.from) continue;
    bool ok = true;
    for (size_t j = 0; j < n && ok; ++j) ok = ring[(pos + j) % n] == r.bands[j];
    if (ok) out.push_back({start, k + 1, s});
  }
  return out;
}

const std::vector<TableColumn<ChatotRow>>& ChatotColumns() {
  static const std::vector<TableColumn<ChatotRow>> cols = {
      {"フレーム (その時に聞く高さ)", [](const ChatotRow& r) { return std::to_string(r.frame); },
       [](const ChatotRow& r) { return r.frame; }},
      {"シード", [](const ChatotRow& r) { return HexSeed(r.seed); },
       [](const ChatotRow& r) { return int64_t{r.seed}; }},
      {"音程", [](const ChatotRow& r) { return std::to_string(r.pitch); },
       [](const ChatotRow& r) { return int64_t{r.pitch}; }},
      {"高さ", [](const ChatotRow& r) { return std::string(kChatotBandNames[r.band]); },
       [](const ChatotRow& r) { return int64_t{r.band}; }},
  };
  return cols;
}

const std::vector<TableColumn<ChatotMatch>>& ChatotMatchColumns() {
  static const std::vector<TableColumn<ChatotMatch>> cols = {
      {"開始フレーム", [](const ChatotMatch& r) { return std::to_string(r.frame); },
       [](const ChatotMatch& r) { return r.frame; }},
      {"聞いた後のフレーム", [](const ChatotMatch& r) { return std::to_string(r.after); },
       [](const ChatotMatch& r) { return r.after; }},
      {"そのシード", [](const ChatotMatch& r) { return HexSeed(r.seed); },
       [](const ChatotMatch& r) { return int64_t{r.seed}; }},
  };
  return cols;
}

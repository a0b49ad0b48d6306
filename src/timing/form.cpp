/*
 * Turns the text typed into the forms into typed requests, throwing ConvertError at the first
 * field that does not parse or lies outside its range. Each reader takes its fields in a fixed
 * order, so with several bad fields just the first is reported, and the year and month come before
 * the day whose limit depends on them. An optional field left blank is skipped and keeps the
 * request's default.
 */
#include "timing/form.h"

#include "platform/convert.h"
#include "platform/fieldread.h"

namespace {

// Just spaces and tabs count as blank; an empty string is blank too, since the search then also
// gives npos.
bool Blank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

// Both bounds are inclusive. Text that is no 32-bit integer and a number out of range fail with
// different messages.
int ReadRange(const std::string& text, int lo, int hi, const char* what) {
  int32_t v = 0;
  if (!TryStrToInt(text, v)) throw ConvertError(NotIntegerMessage(text, what));
  if (v < lo || v > hi)
    throw ConvertError("'" + text + "' は" + what + " (" + std::to_string(lo) + "～" + std::to_string(hi) +
                       ") ではありません");
  return v;
}

// A 64-bit number in lo..hi, checked before any arithmetic on it.
int64_t ReadRange64(const std::string& text, int64_t lo, int64_t hi, const char* what) {
  const int64_t v = ReadInteger(text, what);
  if (v < lo || v > hi)
    throw ConvertError("'" + text + "' は" + what + " (" + std::to_string(lo) + "～" + std::to_string(hi) +
                       ") ではありません");
  return v;
}

int64_t ReadDelay(const std::string& text) { return ReadRange64(text, 0, kMaxDelay, "待ち時間"); }
int64_t ReadFrame(const std::string& text) { return ReadRange64(text, 0, kMaxChatotFrame, "フレーム"); }

// A day the month has in that year (no February 30, no February 29 of 2001).
int ReadDay(const std::string& text, int year, int month) {
  // A month of 0 has no length to look up, so days up to 31 pass; for month 2 of 2001 the limit is
  // 28.
  return ReadRange(text, 1, month ? DaysOfMonth(year, month) : 31, "日");
}

}  // namespace

int ReadYear(const std::string& text) { return ReadRange(text, kMinYear, kMaxYear, "年"); }

SeedToTimeRequest ReadSeedToTime(const SeedToTimeForm& f) {
  SeedToTimeRequest r;
  r.seed = ReadLow32(f.seed, "シード");
  r.year = ReadYear(f.year);
  if (!Blank(f.month)) r.month = ReadRange(f.month, 1, 12, "月");
  // Has to follow the year and the month, which set its upper limit.
  if (!Blank(f.day)) r.day = ReadDay(f.day, r.year, r.month);
  if (!Blank(f.second)) r.second = ReadRange(f.second, 0, 59, "秒");
  return r;
}

CalibrationRequest ReadCalibration(const CalibrationForm& f) {
  CalibrationRequest r;
  r.target.year = ReadYear(f.year);
  r.target.month = ReadRange(f.month, 1, 12, "月");
  r.target.day = ReadDay(f.day, r.target.year, r.target.month);
  r.target.hour = ReadRange(f.hour, 0, 23, "時");
  r.target.minute = ReadRange(f.minute, 0, 59, "分");
  r.target.second = ReadRange(f.second, 0, 59, "秒");
  r.delay = ReadDelay(f.delay);
  r.secondRange = ReadRange(f.secondRange, 0, kMaxSecondRange, "秒の幅");
  r.delayRange = ReadRange(f.delayRange, 0, kMaxDelayRange, "待ち時間の幅");
  // Each text is read for its own kind of hit alone, so leftovers in the other edit cannot fail
  // the request.
  if (f.hit == HitKind::Flips) r.flips = ParseFlips(f.flips);
  if (f.hit == HitKind::Seed) r.hitSeed = ReadLow32(f.hitSeed, "出たシード");
  return r;
}

ChatotRequest ReadChatot(const ChatotForm& f) {
  ChatotRequest r;
  r.seed = ReadLow32(f.seed, "シード");
  r.from = ReadFrame(f.from);
  r.to = ReadFrame(f.to);
  return r;
}

ChatotFindRequest ReadChatotFind(const ChatotForm& f) {
  const ChatotRequest c = ReadChatot(f);
  ChatotFindRequest r;
  r.seed = c.seed;
  r.from = c.from;
  r.to = c.to;
  r.bands = ParseBands(f.bands);
  return r;
}

IdSearchRequest ReadIdSearch(const IdSearchForm& f) {
  IdSearchRequest r;
  r.year = ReadYear(f.year);
  r.delayMin = ReadDelay(f.delayMin);
  r.delayMax = ReadDelay(f.delayMax);
  // The range makes the cast lossless: 65536 is refused instead of wrapping to 0.
  if (!Blank(f.tid)) r.tid = static_cast<uint16_t>(ReadRange(f.tid, 0, 65535, "ID"));
  if (!Blank(f.sid)) r.sid = static_cast<uint16_t>(ReadRange(f.sid, 0, 65535, "裏ID"));
  if (!Blank(f.shinyPid)) r.shinyPid = ReadLow32(f.shinyPid, "色違いにしたい性格値");
  IdSearchSize(r);  // refuses a request without a condition or with a bad range
  return r;
}

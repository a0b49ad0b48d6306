#include "timing/form.h"

#include "platform/convert.h"

namespace {

bool Blank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

int ReadRange(const std::string& text, int lo, int hi, const char* what) {
  const int32_t v = StrToInt(text);
  if (v < lo || v > hi)
    throw ConvertError("'" + text + "' は" + what + " (" + std::to_string(lo) + "～" + std::to_string(hi) +
                       ") ではありません");
  return v;
}

int64_t ReadNonNegative(const std::string& text, const char* what) {
  const int64_t v = StrToInt64(text);
  if (v < 0) throw ConvertError("'" + text + "' は" + what + " (0以上) ではありません");
  return v;
}

}  // namespace

int ReadYear(const std::string& text) { return ReadRange(text, kMinYear, kMaxYear, "年"); }

SeedToTimeRequest ReadSeedToTime(const SeedToTimeForm& f) {
  SeedToTimeRequest r;
  r.seed = StrToU32(f.seed);
  r.year = ReadYear(f.year);
  if (!Blank(f.month)) r.month = ReadRange(f.month, 1, 12, "月");
  if (!Blank(f.day)) r.day = ReadRange(f.day, 1, 31, "日");
  if (!Blank(f.second)) r.second = ReadRange(f.second, 0, 59, "秒");
  return r;
}

CalibrationRequest ReadCalibration(const CalibrationForm& f) {
  CalibrationRequest r;
  r.target.year = ReadYear(f.year);
  r.target.month = ReadRange(f.month, 1, 12, "月");
  r.target.day = ReadRange(f.day, 1, DaysInMonth(r.target.year, r.target.month), "日");
  r.target.hour = ReadRange(f.hour, 0, 23, "時");
  r.target.minute = ReadRange(f.minute, 0, 59, "分");
  r.target.second = ReadRange(f.second, 0, 59, "秒");
  r.delay = ReadNonNegative(f.delay, "待ち時間");
  r.secondRange = ReadRange(f.secondRange, 0, kMaxSecondRange, "秒の幅");
  r.delayRange = ReadRange(f.delayRange, 0, kMaxDelayRange, "待ち時間の幅");
  if (f.hit == HitKind::Flips) r.flips = ParseFlips(f.flips);
  if (f.hit == HitKind::Seed) r.hitSeed = StrToU32(f.hitSeed);
  return r;
}

ChatotRequest ReadChatot(const ChatotForm& f) {
  ChatotRequest r;
  r.seed = StrToU32(f.seed);
  r.from = ReadNonNegative(f.from, "フレーム");
  r.to = ReadNonNegative(f.to, "フレーム");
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
  r.delayMin = ReadNonNegative(f.delayMin, "待ち時間");
  r.delayMax = ReadNonNegative(f.delayMax, "待ち時間");
  if (!Blank(f.tid)) r.tid = static_cast<uint16_t>(ReadRange(f.tid, 0, 65535, "ID"));
  if (!Blank(f.sid)) r.sid = static_cast<uint16_t>(ReadRange(f.sid, 0, 65535, "裏ID"));
  if (!Blank(f.shinyPid)) r.shinyPid = StrToU32(f.shinyPid);
  IdSearchSize(r);  // refuses a request without a condition or with a bad range
  return r;
}

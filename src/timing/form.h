#pragma once
// The time page's inputs as typed (the window's edits, the command line's
// options) and their reading into the tools' requests, with the number
// conversions of the rest of the program. Every read error is a ConvertError
// whose message quotes the offending text.
#include <string>

#include "timing/timing.h"

struct SeedToTimeForm {
  std::string seed = "0";
  std::string year = "2000";
  std::string month;   // empty: every month
  std::string day;     // empty: every day
  std::string second;  // empty: every second
};
SeedToTimeRequest ReadSeedToTime(const SeedToTimeForm& f);

enum class HitKind { None, Flips, Seed };

struct CalibrationForm {
  std::string year = "2000", month = "1", day = "1", hour = "0", minute = "0", second = "0";
  std::string delay = "0";
  std::string secondRange = "1";
  std::string delayRange = "10";
  HitKind hit = HitKind::None;
  std::string flips;    // read with HitKind::Flips
  std::string hitSeed;  // read with HitKind::Seed
};
CalibrationRequest ReadCalibration(const CalibrationForm& f);

struct ChatotForm {
  std::string seed = "0";
  std::string from = "1";
  std::string to = "100";
  std::string bands;  // the finder's sequence
};
ChatotRequest ReadChatot(const ChatotForm& f);
ChatotFindRequest ReadChatotFind(const ChatotForm& f);

struct IdSearchForm {
  std::string year = "2000";
  std::string delayMin = "5000";
  std::string delayMax = "6000";
  std::string tid;       // empty: any
  std::string sid;       // empty: any
  std::string shinyPid;  // empty: none
};
IdSearchRequest ReadIdSearch(const IdSearchForm& f);

// A year the handheld's clock holds (2000 to 2099).
int ReadYear(const std::string& text);

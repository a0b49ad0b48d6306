#pragma once
// Trainer profiles: a name, a game version and the trainer's ID and secret ID,
// kept in settei.ini in a section of their own ("Profiles"), apart from the
// keys of "Common".
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/inifile.h"

inline constexpr std::array<const char*, 6> kGameVersionNames = {
    "ダイヤモンド", "パール", "プラチナ", "ルビー・サファイア", "エメラルド", "ファイアレッド・リーフグリーン"};

struct TrainerProfile {
  std::string name;  // UTF-8
  int version = 0;   // index into kGameVersionNames
  uint32_t tid = 0;
  uint32_t sid = 0;
};

// The most profiles read from a file; a file that claims more has the rest
// left out (ProfileSet::dropped says how many it claimed beyond).
inline constexpr int32_t kMaxProfiles = 1000;

struct ProfileSet {
  std::vector<TrainerProfile> profiles;  // never empty
  int current = 0;
  int64_t found = 0;    // profiles the file holds (numbers with a key) when it claims more than kMaxProfiles
  int64_t dropped = 0;  // of those, the ones beyond kMaxProfiles
  bool capped = false;  // the file claimed more than kMaxProfiles
};

// The line for the user when a file's profiles were left out.
std::string DroppedProfilesMessage(int64_t found, int64_t dropped);

// The profiles of the file; a file without them starts with one profile made
// from the IDs of "Common". Broken entries are read as well as they can be:
// an unknown version is the first, an ID that is no number 0.
ProfileSet ReadProfiles(const IniFile& ini);
// Replaces the file's profiles by set (keys of removed profiles go too), in
// time linear in the profiles and the file.
void WriteProfiles(IniFile& ini, const ProfileSet& set);

/*
 * Turns the profile section of the settings file into a ProfileSet and back. Reading takes the
 * claimed count, limits it, then builds each profile from four numbered keys, replacing unusable
 * values with defaults so that the result holds at least one profile. Writing puts out the count,
 * the current index and the same four keys per profile. Both directions share the key numbering,
 * and one parser of key names serves to count what an oversized file holds and to pick the
 * leftover keys to delete.
 */
#include "app/profiles.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <unordered_set>

#include "platform/convert.h"
#include "platform/cp932.h"

namespace {

constexpr const char* kSection = "Profiles";

// Keys count from 1 while i counts from 0: Key("TID", 0) gives "TID1".
std::string Key(const char* what, size_t i) {
  std::string key(what);
  key += std::to_string(i + 1);
  return key;
}

// Parsed as 64 bits so that 65536 is seen as out of range and gives 0 instead of being cut to 16
// bits.
uint32_t ReadId(const IniFile& ini, const char* section, const std::string& key) {
  int64_t v = 0;
  if (!TryStrToInt64(ini.ReadString(section, key, "0"), v) || v < 0 || v > 0xFFFF) return 0;
  return static_cast<uint32_t>(v);
}

int VersionIndex(const std::string& utf8) {
  for (size_t v = 0; v < kGameVersionNames.size(); ++v)
    if (utf8 == kGameVersionNames[v]) return static_cast<int>(v);
  return 0;
}

// The number of a profile key ("TID12" -> 12), or 0 when the key is none.
int64_t ProfileKeyNumber(std::string_view key) {
  for (const char* what : {"Name", "Version", "TID", "SID"}) {
    const size_t n = std::char_traits<char>::length(what);
    // At least one and at most ten digits must follow the word, so v stays below 10^10 and cannot
    // overflow.
    if (key.size() <= n || key.size() > n + 10) continue;
    bool same = true;
    for (size_t i = 0; i < n && same; ++i)
      same = std::tolower(static_cast<unsigned char>(key[i])) == std::tolower(what[i]);
    if (!same) continue;
    int64_t v = 0;
    for (size_t i = n; i < key.size(); ++i) {
      if (key[i] < '0' || key[i] > '9') return 0;
      v = v * 10 + (key[i] - '0');
    }
    return v;
  }
  return 0;
}

}  // namespace

std::string DroppedProfilesMessage(int64_t found, int64_t dropped) {
  return "設定ファイルのトレーナーが多すぎるため、最初の " + std::to_string(kMaxProfiles) +
         " 件だけを読み込みました (ファイルにあった " + std::to_string(found) + " 件のうち " + std::to_string(dropped) +
         " 件は読み込んでいません)";
}

ProfileSet ReadProfiles(const IniFile& ini) {
  ProfileSet set;
  int32_t count = 0;
  if (!TryStrToInt(ini.ReadString(kSection, "Count", "0"), count) || count < 0) count = 0;
  if (count > kMaxProfiles) {
    // What the file holds, not what it claims: the numbers that have a key.
    std::unordered_set<int64_t> numbers;
    ini.ForEachKey(kSection, [&](std::string_view key) {
      const int64_t n = ProfileKeyNumber(key);
      // The set counts a profile once although it has up to four keys. With Count 1200 and keys
      // for all of them, found is 1200 and dropped 200.
      if (n > 0 && n <= count) numbers.insert(n);
    });
    set.capped = true;
    set.found = static_cast<int64_t>(numbers.size());
    set.dropped = std::count_if(numbers.begin(), numbers.end(), [](int64_t n) { return n > kMaxProfiles; });
    count = kMaxProfiles;
  }
  for (int32_t i = 0; i < count; ++i) {
    TrainerProfile p;
    p.name = cp932::ToUtf8(ini.ReadString(kSection, Key("Name", static_cast<size_t>(i)), ""));
    if (p.name.empty()) p.name = "トレーナー" + std::to_string(i + 1);
    p.version = VersionIndex(cp932::ToUtf8(ini.ReadString(kSection, Key("Version", static_cast<size_t>(i)), "")));
    p.tid = ReadId(ini, kSection, Key("TID", static_cast<size_t>(i)));
    p.sid = ReadId(ini, kSection, Key("SID", static_cast<size_t>(i)));
    set.profiles.push_back(std::move(p));
  }
  // Reached with a count of zero, which a missing, negative or unreadable Count also becomes.
  if (set.profiles.empty()) {
    set.profiles.push_back({"トレーナー1", 0, ReadId(ini, "Common", "TID"), ReadId(ini, "Common", "SID")});
    return set;
  }
  int32_t current = 0;
  // Current counts from 0 and is checked against the limited count, so an index beyond the
  // profiles read falls back to the first.
  if (TryStrToInt(ini.ReadString(kSection, "Current", "0"), current) && current >= 0 && current < count)
    set.current = current;
  return set;
}

void WriteProfiles(IniFile& ini, const ProfileSet& set) {
  std::vector<std::pair<std::string, std::string>> keys;
  keys.reserve(2 + 4 * set.profiles.size());
  keys.emplace_back("Count", std::to_string(set.profiles.size()));
  keys.emplace_back("Current", std::to_string(set.current));
  for (size_t i = 0; i < set.profiles.size(); ++i) {
    const TrainerProfile& p = set.profiles[i];
    keys.emplace_back(Key("Name", i), cp932::FromUtf8(p.name));
    // The version indexes the array unchecked, so it must be 0 to 5.
    keys.emplace_back(Key("Version", i), cp932::FromUtf8(kGameVersionNames[static_cast<size_t>(p.version)]));
    keys.emplace_back(Key("TID", i), std::to_string(p.tid));
    keys.emplace_back(Key("SID", i), std::to_string(p.sid));
  }
  // The keys of profiles beyond the set (removed ones, or those a file claimed
  // beyond what was read) go.
  const int64_t kept = static_cast<int64_t>(set.profiles.size());
  // With three profiles kept, "TID4" goes; "Count" and "Current" yield 0 and stay.
  ini.WriteKeys(kSection, keys, [kept](std::string_view key) { return ProfileKeyNumber(key) > kept; });
}

#include "app/profiles.h"

#include <algorithm>

#include "platform/convert.h"
#include "platform/cp932.h"

namespace {

constexpr const char* kSection = "Profiles";

std::string Key(const char* what, size_t i) {
  std::string key(what);
  key += std::to_string(i + 1);
  return key;
}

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

}  // namespace

ProfileSet ReadProfiles(const IniFile& ini) {
  ProfileSet set;
  int32_t count = 0;
  if (!TryStrToInt(ini.ReadString(kSection, "Count", "0"), count) || count < 0) count = 0;
  for (int32_t i = 0; i < count; ++i) {
    TrainerProfile p;
    p.name = cp932::ToUtf8(ini.ReadString(kSection, Key("Name", static_cast<size_t>(i)), ""));
    if (p.name.empty()) p.name = "トレーナー" + std::to_string(i + 1);
    p.version = VersionIndex(cp932::ToUtf8(ini.ReadString(kSection, Key("Version", static_cast<size_t>(i)), "")));
    p.tid = ReadId(ini, kSection, Key("TID", static_cast<size_t>(i)));
    p.sid = ReadId(ini, kSection, Key("SID", static_cast<size_t>(i)));
    set.profiles.push_back(std::move(p));
  }
  if (set.profiles.empty()) {
    set.profiles.push_back({"トレーナー1", 0, ReadId(ini, "Common", "TID"), ReadId(ini, "Common", "SID")});
    return set;
  }
  int32_t current = 0;
  if (TryStrToInt(ini.ReadString(kSection, "Current", "0"), current) && current >= 0 && current < count)
    set.current = current;
  return set;
}

void WriteProfiles(IniFile& ini, const ProfileSet& set) {
  int32_t old = 0;
  if (!TryStrToInt(ini.ReadString(kSection, "Count", "0"), old)) old = 0;
  ini.WriteString(kSection, "Count", std::to_string(set.profiles.size()));
  ini.WriteString(kSection, "Current", std::to_string(set.current));
  for (size_t i = 0; i < set.profiles.size(); ++i) {
    const TrainerProfile& p = set.profiles[i];
    ini.WriteString(kSection, Key("Name", i), cp932::FromUtf8(p.name));
    ini.WriteString(kSection, Key("Version", i), cp932::FromUtf8(kGameVersionNames[static_cast<size_t>(p.version)]));
    ini.WriteString(kSection, Key("TID", i), std::to_string(p.tid));
    ini.WriteString(kSection, Key("SID", i), std::to_string(p.sid));
  }
  for (size_t i = set.profiles.size(); i < static_cast<size_t>(std::max(old, 0)); ++i)
    for (const char* what : {"Name", "Version", "TID", "SID"}) ini.RemoveKey(kSection, Key(what, i));
}

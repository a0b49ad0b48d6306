#include "core/values.h"

#include <cstdio>

const std::array<const char*, 25> kNatureNames = {
    "がんばりや", "さみしがり", "ゆうかん", "いじっぱり", "やんちゃ", "ずぶとい",   "すなお",   "のんき",   "わんぱく",
    "のうてんき", "おくびょう", "せっかち", "まじめ",     "ようき",   "むじゃき",   "ひかえめ", "おっとり", "れいせい",
    "てれや",     "うっかりや", "おだやか", "おとなしい", "なまいき", "しんちょう", "きまぐれ"};

const std::array<const char*, 16> kHiddenPowerTypeNames = {"かくとう", "ひこう", "どく",     "じめん", "いわ", "むし",
                                                           "ゴースト", "はがね", "ほのお",   "みず",   "くさ", "でんき",
                                                           "エスパー", "こおり", "ドラゴン", "あく"};

const std::array<const char*, 6> kStatLabels = {"HP", "攻撃", "防御", "特攻", "特防", "素早"};

std::string NatureText(uint32_t value, int plainFlag) {
  const uint32_t n = value % 25;
  if (plainFlag == 1) return kNatureNames[n];
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X(", n);
  return std::string(buf) + kNatureNames[n] + ")";
}

const std::string& AbilityText(uint32_t value) {
  static const std::string a1 = kAbility1;
  static const std::string a2 = kAbility2;
  return (value & 1) ? a2 : a1;
}

std::string ShinyMarkText(uint32_t pid, uint32_t tsv) {
  const int32_t v = static_cast<int32_t>(tsv ^ ((pid >> 16) ^ (pid & 0xFFFF)));
  if (v <= 7) return ",★" + std::to_string(v);
  return " ";
}

std::string cIVs::Text() const {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02u,%02u,%02u,%02u,%02u,%02u", iv[0], iv[1], iv[2], iv[4], iv[5], iv[3]);
  return buf;
}

strMezapa ComputeHiddenPower(const int32_t ivs[6]) {
  uint32_t iv[6];
  for (int i = 0; i < 6; ++i) iv[i] = static_cast<uint32_t>(ivs[i]);
  strMezapa m;
  m.typeName = kHiddenPowerTypeNames[HiddenPowerTypeOf(iv)];
  m.power = HiddenPowerPowerOf(iv);
  return m;
}

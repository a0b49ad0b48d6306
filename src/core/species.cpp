#include "core/species.h"

#include <cctype>

const char* GenderSymbol(Gender g) {
  switch (g) {
    case Gender::Male:
      return "♂";
    case Gender::Female:
      return "♀";
    case Gender::Genderless:
      break;
  }
  return "-";
}

static bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

int DexOfName(std::string_view name) {
  if (name.empty()) return 0;
  for (int dex = 1; dex < kDexCount; ++dex) {
    if (name == kSpeciesFacts[dex].nameJa || SameIgnoringCase(name, kSpeciesFacts[dex].nameEn)) return dex;
  }
  return 0;
}

const uint8_t* BaseStatsOf(int dex, int form) {
  if (form > 0) {
    for (const FormStats& f : kFormStats) {
      if (f.dex == dex && f.form == form) return f.base;
    }
  }
  return kSpeciesFacts[dex].base;
}

int CharacteristicStat(const uint32_t iv[6], uint32_t pid) {
  const int start = static_cast<int>(pid % 6);
  int best = start;
  for (int k = 1; k < 6; ++k) {
    int i = (start + k) % 6;
    if (iv[i] > iv[best]) best = i;
  }
  return best;
}

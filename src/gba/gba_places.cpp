// Areas and fixed encounters by name.
#include <algorithm>

#include "core/species.h"
#include "gba/gba_internal.h"
#include "platform/convert.h"

int FindGbaHeader(GbaGame game, const std::string& text) {
  const uint8_t g = static_cast<uint8_t>(game);
  for (int i = 0; i < kGbaHeaderCount; ++i)
    if (kGbaHeaders[i].game == g && text == kGbaHeaders[i].name) return i;
  // Map constants are tried after every name of the game has failed, so a name wins even over an
  // earlier header's constant.
  for (int i = 0; i < kGbaHeaderCount; ++i)
    if (kGbaHeaders[i].game == g && text == kGbaHeaders[i].map) return i;
  return -1;
}

std::vector<int> GbaHeadersWith(GbaGame game, GbaKind kind) {
  std::vector<int> out;
  // The results index kGbaHeaders, not the game's own areas.
  for (int i = 0; i < kGbaHeaderCount; ++i)
    if (kGbaHeaders[i].game == static_cast<uint8_t>(game) && HasTable(kGbaHeaders[i], kind)) out.push_back(i);
  return out;
}

std::vector<int> GbaStaticsOf(GbaGame game) {
  std::vector<int> out;
  for (int i = 0; i < kGbaStaticCount; ++i)
    if (kGbaStatics[i].game == static_cast<uint8_t>(game)) out.push_back(i);
  return out;
}

int FindGbaStatic(GbaGame game, const std::string& text) {
  const std::vector<int> all = GbaStaticsOf(game);
  for (int i : all)
    if (text == kSpeciesFacts[kGbaStatics[i].dex].nameJa) return i;
  int64_t n = 0;
  // The number counts within the game's own templates, but the result indexes kGbaStatics: if they
  // sit at 40, 41 and 42, "1" gives 41.
  if (TryStrToInt64(text, n) && n >= 0 && n < static_cast<int64_t>(all.size())) return all[static_cast<size_t>(n)];
  return -1;
}

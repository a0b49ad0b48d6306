#pragma once
// Where a wild encounter happens, and the one table of the captions that name
// it on every page.
#include <array>
#include <optional>
#include <string_view>

enum class EncounterArea { Land = 0, Surfing = 1 };
// In EncounterArea order.
inline constexpr std::array<const char*, 2> kEncounterAreaCaptions = {"草むら・ダンジョン", "なみのり"};
// The kind a caption names; nothing for any other text.
inline std::optional<EncounterArea> EncounterAreaFromCaption(std::string_view text) {
  for (size_t i = 0; i < kEncounterAreaCaptions.size(); ++i)
    if (text == kEncounterAreaCaptions[i]) return static_cast<EncounterArea>(i);
  return std::nullopt;
}

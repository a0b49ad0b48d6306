#pragma once
// Where a wild encounter happens, and the one table of the captions that name
// it on every page.
#include <array>
#include <optional>
#include <string_view>

enum class EncounterKind { Land = 0, Surfing = 1 };
// In EncounterKind order.
inline constexpr std::array<const char*, 2> kEncounterKindCaptions = {"草むら・ダンジョン", "なみのり"};
// The kind a caption names; nothing for any other text.
inline std::optional<EncounterKind> EncounterKindFromCaption(std::string_view text) {
  for (size_t i = 0; i < kEncounterKindCaptions.size(); ++i)
    if (text == kEncounterKindCaptions[i]) return static_cast<EncounterKind>(i);
  return std::nullopt;
}

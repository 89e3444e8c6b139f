#pragma once
// The fixed table of the 25 runes: names, keywords, picture names and long descriptions.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace skaldra::core {

using RuneNumber = std::int16_t;

inline constexpr RuneNumber kRuneCount = 25;

// Held as the casting draws them: 1 upright, 2 reversed.
enum class Orientation : std::int16_t { Upright = 1, Reversed = 2 };

struct RuneEntry {
    core::RuneNumber RuneNumber;
    std::string_view RuneName;
    bool Reversible;
    std::string_view Keyword;
    std::string_view UprightPicture;
    std::string_view ReversedPicture;  // empty when the rune is not reversible
    std::string_view UprightDescription;
    std::string_view ReversedDescription;  // empty when the rune is not reversible
};

struct DescriptionRow {
    std::string DisplayName;
    std::string_view Description;
};

// number must be 1..25.
const RuneEntry& EntryFor(RuneNumber number);

std::span<const RuneEntry> AllRunes();

// Reversed is only asked of reversible runes.
std::string DisplayNameOf(const RuneEntry& entry, Orientation orientation);
std::string_view PictureNameOf(const RuneEntry& entry, Orientation orientation);

// The 41 display names with their descriptions, in lookup order: by rune number,
// each upright name directly followed by its reversed one.
std::span<const DescriptionRow> DescriptionTable();

}  // namespace skaldra::core

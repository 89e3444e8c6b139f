#pragma once
// The name of the program's maker, as the About window's picture and texts give it. An invented
// name: it belongs to no real company or person.

#include <string_view>

namespace skaldra::art {

inline constexpr std::string_view kMakerName = "Ulmvale Software";

}  // namespace skaldra::art

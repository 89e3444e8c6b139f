#pragma once
// Turning a display name into its long description.

#include <string>
#include <string_view>

namespace skaldra::core {

// Sets desc0 to the description of the display name pic, compared exactly (case and blanks count).
// A name that matches no rune leaves desc0 as it was.
void GetMeaning(std::string_view pic, std::string& desc0);

}  // namespace skaldra::core

#pragma once
// The three places of a reading and what each stands for.

#include <array>
#include <string_view>

namespace skaldra::core {

struct Place {
    std::string_view Title;
    std::string_view Help;
};

// Slot 1 (left), slot 2 (middle), slot 3 (right).
inline constexpr std::array<Place, 3> kPlaces{{
    {"Future Situation",
     "This is an indicator of the likely future situation which will result, if you follow the instructions of "
     "the Action to Take Rune"},
    {"Action to Take", "This is an indicator of the required action to take to achieve the desired outcome."},
    {"Present Situation",
     "This is a indicator of the present condition of the question you asked. It reveals the situation as it "
     "truly is now, not necessarily the way you see it."},
}};

}  // namespace skaldra::core

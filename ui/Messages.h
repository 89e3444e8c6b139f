#pragma once
// Every text the program shows in a message box, in one place.

namespace skaldra::ui::messages {

inline constexpr const char* kFormCantBePrinted = "The form can't be printed.";

}  // namespace skaldra::ui::messages

#pragma once
// Where the main window's layout puts its six commands and the boxes of its three places, in
// twips (1440 to the inch) from the client area's top-left corner: written out here once for the
// tests, the screen meter (bench/) and the end-to-end scenarios, whose tests/e2e/layout.py reads
// this table, so keep each entry on one line as it stands. Plain C++, for the screen meter.

#include <string_view>

namespace skaldra::test::expected {

struct ControlBox {
    std::string_view name;
    std::string_view caption;  // a command's caption; empty for a box
    int left;
    int top;
    int width;
    int height;
};

inline constexpr ControlBox kMainWindowControls[] = {
    {"Command4", "Rune Casting Instructions", 120, 120, 1575, 735},
    {"ClearReading", "Clear Reading", 2400, 120, 1575, 735},
    {"Command1", "About Skaldra", 4680, 120, 1575, 735},
    {"Cast", "Cast Runes", 120, 960, 1575, 735},
    {"Command3", "Print Casting", 2400, 960, 1575, 735},
    {"Command2", "Exit Program", 4680, 960, 1575, 735},
    {"Name1", "", 1560, 2040, 1215, 285},
    {"Name2", "", 3000, 2040, 1215, 285},
    {"Name3", "", 4440, 2040, 1215, 285},
    {"Meaning1", "", 1560, 2400, 1215, 285},
    {"Meaning2", "", 3000, 2400, 1215, 285},
    {"Meaning3", "", 4440, 2400, 1215, 285},
    {"Image1", "", 1800, 2760, 732, 1092},
    {"Image2", "", 3240, 2760, 732, 1092},
    {"Image3", "", 4680, 2760, 732, 1092},
};

// The control of that name; a name the table lacks fails to compile where it is a constant.
constexpr const ControlBox& MainWindowControl(std::string_view name) {
    for (const ControlBox& control : kMainWindowControls)
        if (control.name == name)
            return control;
    throw "no such control in the main window's layout";
}

}  // namespace skaldra::test::expected

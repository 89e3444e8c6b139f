#pragma once
// The font families the windows name, and the installed faces that show them.

#include <QString>

namespace skaldra::ui {

// The installed face that shows the named family: Liberation's faces share the metrics of the
// families the windows were drawn with. A family without an installed stand-in keeps its name.
QString InstalledFamily(const char* named);

// Lets Qt find the stand-ins for the named families in fonts the program did not make itself.
void InsertFaceSubstitutions();

}  // namespace skaldra::ui

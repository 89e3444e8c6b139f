#pragma once
// What screen readers are told beyond the toolkit's own: the windows' roles, and the image boxes'
// actions.

#include <QString>

namespace skaldra::ui {

// Installs the program's accessible interfaces; call before any window is built. Installing twice
// does nothing more.
void InstallAccessibleInterfaces();

// The names of the image boxes' actions, as a screen reader lists them.
QString PressActionName();
QString HelpActionName();

}  // namespace skaldra::ui

#pragma once
// What screen readers are told of the controls beyond the toolkit's own: the image boxes' actions,
// the pictures and outlines, the notifications and the text boxes (ui/controls/AccessibleText.h).

#include <QString>

namespace skaldra::ui {

// Installs the controls' accessible interfaces; call before any window is built. Installing twice
// does nothing more.
void InstallControlInterfaces();

// The names of the image boxes' actions, as a screen reader lists them.
QString PressActionName();
QString HelpActionName();

}  // namespace skaldra::ui

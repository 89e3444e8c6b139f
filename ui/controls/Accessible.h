#pragma once
// What screen readers are told beyond the toolkit's own: the windows' roles and when they are busy,
// and the image boxes' actions.

#include <QString>

class QWidget;

namespace skaldra::ui {

// Installs the program's accessible interfaces; call before any window is built. Installing twice
// does nothing more.
void InstallAccessibleInterfaces();

// Tells screen readers that the window is busy, or no longer: a command waits, and no other runs.
void TellScreenReadersBusy(QWidget& window, bool busy);

// The names of the image boxes' actions, as a screen reader lists them.
QString PressActionName();
QString HelpActionName();

}  // namespace skaldra::ui

#pragma once
// What screen readers are told of the windows beyond the toolkit's own: what each window is, the
// order About is read in, and when the windows are busy.

class QWidget;

namespace skaldra::ui {

// Installs the windows' accessible interfaces; call before any window is built. Installing twice
// does nothing more.
void InstallWindowInterfaces();

// Tells screen readers that the window is busy, or no longer: a command waits, and no other runs.
void TellScreenReadersBusy(QWidget& window, bool busy);

}  // namespace skaldra::ui

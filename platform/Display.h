#pragma once
// Where there is no display to open, Qt aborts the program with a hint to reinstall it. The
// application object is built here instead: the user then reads one line naming the display that
// was tried and saying what the program needs, and the program ends with status 1.

#include <QApplication>
#include <memory>

namespace skaldra::platform {

// Builds the application object on the desktop's display, or ends the program as above. Qt's own
// messages of the building are held back until it is known to have worked, then printed as Qt
// prints them.
std::unique_ptr<QApplication> OpenApplication(int& argc, char** argv);

}  // namespace skaldra::platform

#include "ui/Application.h"

#include <QApplication>

#include "art/Artwork.h"
#include "bridge/Latin1.h"
#include "core/Identity.h"
#include "ui/controls/Accessible.h"
#include "ui/controls/Faces.h"
#include "ui/windows/WindowInterfaces.h"

namespace skaldra::ui {

void ConfigureApplication(QApplication& application) {
    application.setApplicationName(Latin1(core::kProgramName));
    application.setApplicationVersion(Latin1(core::kVersion));
    // Lets the desktop shell match the windows to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(Latin1(core::kDesktopId));
    application.setWindowIcon(art::BoltIcon());
    InstallControlInterfaces();
    InstallWindowInterfaces();
    InsertFaceSubstitutions();
}

}  // namespace skaldra::ui

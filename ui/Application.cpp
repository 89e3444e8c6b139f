#include "ui/Application.h"

#include <QApplication>

#include "art/Artwork.h"
#include "ui/Faces.h"

namespace skaldra::ui {

void ConfigureApplication(QApplication& application) {
    application.setApplicationName(QStringLiteral("Skaldra"));
    application.setApplicationVersion(QStringLiteral("1.01"));
    // Lets the desktop shell match the windows to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(SKALDRA_DESKTOP_ID));
    application.setWindowIcon(art::BoltIcon());
    InsertFaceSubstitutions();
}

}  // namespace skaldra::ui

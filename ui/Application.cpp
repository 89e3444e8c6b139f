#include "ui/Application.h"

#include <QApplication>
#include <QFont>

#include "art/Artwork.h"
#include "bridge/Latin1.h"
#include "core/Identity.h"
#include "ui/Accessible.h"

namespace skaldra::ui {

void ConfigureApplication(QApplication& application) {
    application.setApplicationName(Latin1(core::kProgramName));
    application.setApplicationVersion(Latin1(core::kVersion));
    // Lets the desktop shell match the windows to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(Latin1(core::kDesktopId));
    application.setWindowIcon(art::BoltIcon());
    InstallAccessibleInterfaces();
    // Liberation's faces share the metrics of the families the windows were drawn with.
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

}  // namespace skaldra::ui

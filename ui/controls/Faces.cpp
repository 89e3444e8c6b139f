#include "ui/controls/Faces.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <cstring>

namespace skaldra::ui {
namespace {

struct StandIn {
    const char* named;
    const char* installed;
};

constexpr StandIn kStandIns[] = {
    {"Times New Roman", "Liberation Serif"},
    {"Arial", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
};

}  // namespace

QString InstalledFamily(const char* named) {
    // Given a family that is not installed, Qt sorts every installed font by its likeness before
    // it tries the substitute, once for each style: naming the stand-in spares the windows that.
    // The list of installed families is read once.
    static const QStringList installed = QFontDatabase::families();
    for (const StandIn& standIn : kStandIns) {
        if (std::strcmp(standIn.named, named) != 0)
            continue;
        const QString family = QString::fromLatin1(standIn.installed);
        if (installed.contains(family))
            return family;
        break;
    }
    return QString::fromLatin1(named);
}

void InsertFaceSubstitutions() {
    for (const StandIn& standIn : kStandIns)
        QFont::insertSubstitution(QString::fromLatin1(standIn.named), QString::fromLatin1(standIn.installed));
}

}  // namespace skaldra::ui

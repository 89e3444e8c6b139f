/*
 * Tells Qt which family to draw with when the one a font names is not installed.
 */
#include "ui/controls/Faces.h"

#include <QFont>

namespace skaldra::ui {

void InsertFaceSubstitutions() {
    const struct {
        const char* named;
        const char* installed;
    } standIns[] = {
        {"Times New Roman", "Liberation Serif"},
        {"Arial", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
    };
    // Qt skips a substitute already listed for a family, so a second call adds nothing.
    for (const auto& standIn : standIns)
        QFont::insertSubstitution(QString::fromLatin1(standIn.named), QString::fromLatin1(standIn.installed));
}

}  // namespace skaldra::ui

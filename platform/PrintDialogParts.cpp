/*
 * Searches a printer dialog's descendants for three widgets, which the dialog still owns.
 */
#include "platform/PrintDialogParts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>

namespace skaldra::platform {

PrintDialogParts PartsOf(QPrintDialog& dialog) {
    // The button box is matched by type alone, the others by object name too.
    return {dialog.findChild<QDialogButtonBox*>(), dialog.findChild<QComboBox*>(QStringLiteral("printers")),
            dialog.findChild<QLineEdit*>(QStringLiteral("filename"))};
}

}  // namespace skaldra::platform

/*
 * Finds each part among the dialog's children by type, two of them by object name too; a missing
 * one is null.
 */
#include "platform/printing/PrintDialogParts.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>

namespace skaldra::platform {

PrintDialogParts PartsOf(QDialog& dialog) {
    return {dialog.findChild<QDialogButtonBox*>(), dialog.findChild<QComboBox*>(QStringLiteral("printers")),
            dialog.findChild<QLineEdit*>(QStringLiteral("filename"))};
}

}  // namespace skaldra::platform

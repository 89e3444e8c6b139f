#pragma once
// The parts of Qt's own printer dialog that the program and its tests reach into. Qt names them
// only privately (in its dialog's form), so this is the one place that knows those names: when a
// Qt upgrade renames or drops a part, it comes back null here, and tst_printdialogparts fails.

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QDialog;

namespace skaldra::platform {

struct PrintDialogParts {
    QDialogButtonBox* buttons = nullptr;  // OK and Cancel
    QComboBox* printers = nullptr;        // the printer chosen, "Print to File (PDF)" among them
    QLineEdit* fileName = nullptr;        // the file a print to file goes to
};

// The dialog is Qt's printer dialog; only its children are looked at, so a test can find them
// without linking Qt Print Support.
PrintDialogParts PartsOf(QDialog& dialog);

}  // namespace skaldra::platform
